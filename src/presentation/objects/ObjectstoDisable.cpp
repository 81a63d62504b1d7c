/*
 * Passes each listed object to Hide whenever this component is enabled.
 */
#include "presentation/objects/ObjectstoDisable.h"

namespace ft {

void ObjectstoDisable::OnEnable() {
    for (auto& o : objToDisable) Hide(o);
}

}  // namespace ft
