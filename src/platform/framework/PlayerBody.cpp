#include "platform/framework/PlayerBody.h"

namespace ft {

void PlayerBody::ApplyDamage(float damage, Ref<GameObject> attacker, bool isMeleeAttack) {}
void PlayerBody::HealPlayer(float amount, bool isHungryThirstyHealing) {}
void PlayerBody::Die() {}
void PlayerBody::StartBulletTime(float seconds) {}
void PlayerBody::CancelBulletTime() {}
void PlayerBody::FadeTo(float alpha, float seconds) {}
void PlayerBody::StopFade() {}
void PlayerBody::OnDisable() {}

}  // namespace ft
