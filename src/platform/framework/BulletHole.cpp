#include "platform/framework/BulletHole.h"

namespace ft {

GameObject* BulletHole::holderObject() const { return holder ? holder.get() : gameObject().parent(); }
void BulletHole::Park() {}
void BulletHole::OnEnable() {}

}  // namespace ft
