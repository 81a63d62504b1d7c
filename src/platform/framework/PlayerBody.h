// PlayerBody: the player's hit points, death and respawn. Every hit it does not ignore is handed
// to the match controller first (its own health pair and the health bar), then taken off the
// body's own hit points. Below 1 hit point the player dies once: the kill camera on a known
// killer, a fade to black, then the game over (missions) or the respawn (team deathmatch).
// Also carries the crosshair flag, the zoom state, bullet time and the patrol-point object that
// soldiers run to when they lose sight of the player.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class GunUnit;
class Image;

class PlayerBody : public Component {
    FT_COMPONENT(PlayerBody)
public:
    // --- health ----------------------------------------------------------------------------
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool invulnerable = false;  // hits are ignored (injection, cut scenes)
    bool dead = false;  // died and not yet respawned

    // --- view and weapon state -------------------------------------------------------------
    bool crosshairEnabled = true;
    bool zoomed = false;
    bool bulletTimeActive = false;
    float bulletTimeScale = 0.4f;  // time scale while bullet time runs
    Ref<GameObject> patrolPoint;  // shown where the player was last seen
    Ref<GameObject> weaponObj;  // the weapon rig (its ShotEffects live here)
    Ref<GunUnit> currentGun;  // the unit in hand, pointed by the weapon inventory

    // --- death presentation ----------------------------------------------------------------
    Ref<GameObject> killCam;  // kill camera shown on the killer; may be absent
    float killCamTime = 2.0f;  // seconds the kill camera stays on the killer
    Ref<GameObject> fadeObj;  // the screen fade of the rig; its Image's alpha is faded
    float fadeOutTime = 1.2f;  // to black, after the death
    float fadeInTime = 2.0f;  // back from black, after a respawn
    float respawnHitPoints = 2500.0f;
    Ref<GameObject> lastKiller;  // who dealt the last hit, if known

    // --- operations --------------------------------------------------------------------------
    // A hit: ignored while invulnerable or dead; otherwise handed to the match controller, then
    // taken off the hit points. `attacker` may be absent (explosions, falls).
    void ApplyDamage(float damage, Ref<GameObject> attacker = {}, bool isMeleeAttack = false);
    // Raises the hit points by `amount` up to the maximum; does nothing to a dead player
    // (below 1 hit point). The flag marks hunger/thirst healing, which this game does not use.
    void HealPlayer(float amount, bool isHungryThirstyHealing = false);
    // The death, once per life: stops looking around, kill camera, fade, score and game over.
    void Die();

    void StartBulletTime(float seconds);  // slow the game for a moment (a killing headshot)
    void CancelBulletTime();
    void StopZoom() { zoomed = false; }

    // The screen fade: towards `alpha` over `seconds` of real time. Stops a fade in progress.
    void FadeTo(float alpha, float seconds);
    void StopFade();
    bool fading() const { return fadeRoutine_.running(); }

    void OnDisable() override;

private:
    Routine DeathSequence(Ref<GameObject> killer);
    Routine FadeRoutine(float alpha, float seconds);
    Routine BulletTimeRoutine(float seconds);
    void Respawn();  // team deathmatch: back in the fight after the fade
    Image* FadeImage() const;

    RoutineHandle fadeRoutine_;
    RoutineHandle bulletTimeRoutine_;
};

}  // namespace ft
