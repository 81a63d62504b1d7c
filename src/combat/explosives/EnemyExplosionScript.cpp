/*
 * Schedules a single delayed call at start; that call ends the object's life, so nothing here runs
 * per frame.
 */
#include "combat/explosives/EnemyExplosionScript.h"

#include "platform/engine/Audio.h"

namespace ft {

void EnemyExplosionScript::Start() {
    Invoke("Destroying", 2.0f, [this] { Destroying(); });
}

void EnemyExplosionScript::Destroying() {
    if (audio) audio->Play();
    Destroy(&gameObject());
}

}  // namespace ft
