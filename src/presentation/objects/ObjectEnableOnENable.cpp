/*
 * Passes obj to Show every time this component is enabled.
 */
#include "presentation/objects/ObjectEnableOnENable.h"

namespace ft {

void ObjectEnableOnENable::OnEnable() { Show(obj); }

}  // namespace ft
