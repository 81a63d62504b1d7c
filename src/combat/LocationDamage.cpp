/*
 * Only PlayerSound has an effect, clearing SoundPlaying; the other members, ApplyDamage included,
 * change nothing.
 */
#include "combat/LocationDamage.h"

namespace ft {

void LocationDamage::OnEnable() {}
void LocationDamage::ApplyDamage(float, Vector3, Vector3, Ref<GameObject>, bool, bool) {}
void LocationDamage::PlayerSound() { SoundPlaying = false; }
void LocationDamage::AnimFalse() {}
void LocationDamage::OnCollisionEnter(Collision&) {}
void LocationDamage::ScoreHeadShot() {}

}  // namespace ft
