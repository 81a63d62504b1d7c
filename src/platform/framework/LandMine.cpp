#include "platform/framework/LandMine.h"

namespace ft {

void LandMine::ApplyDamage(float) {}
void LandMine::SetOff() {}
void LandMine::Explode() {}
void LandMine::OnTriggerEnter(Collider&) {}

}  // namespace ft
