/*
 * Carries the player from a hit through death to either the match's end or a respawn. ApplyDamage
 * leads to Die, which starts DeathSequence; that routine shows the killer, fades the screen and
 * then asks the match hooks whether to call Respawn or report the death. Fades and bullet time run
 * as routines of their own, each with a handle, so that starting a new one first stops the old.
 */
#include "platform/framework/PlayerBody.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/GunUnit.h"
#include "platform/store/ProfileStore.h"

namespace ft {

void PlayerBody::ApplyDamage(float damage, Ref<GameObject> attacker, bool isMeleeAttack) {
    if (invulnerable || dead || hitPoints < 1.0f) return;
    // A hit without an attacker leaves the earlier one in place, so a fatal fall can still show
    // whoever hit the player before it.
    if (attacker) lastKiller = attacker;
    // The match sees every hit before the body takes it.
    if (PlayerHooks* match = Hooks(world()).player()) match->PlayerDamaged(damage);
    hitPoints -= damage;
    // Less than one whole point counts as dead: 100 points minus 99.5 leaves 0.5, which is death.
    if (hitPoints < 1.0f) Die();
}

void PlayerBody::HealPlayer(float amount, bool isHungryThirstyHealing) {
    if (hitPoints < 1.0f) return;  // the dead are not healed back to life
    hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

void PlayerBody::Die() {
    // Set at once, before the routine starts, so a second call cannot run a second death sequence.
    if (dead) return;
    dead = true;
    zoomed = false;
    CancelBulletTime();
    StartRoutine(DeathSequence(lastKiller), "Die");
}

// The killer is taken by value because the routine outlives the call, and Respawn clears
// lastKiller.
Routine PlayerBody::DeathSequence(Ref<GameObject> killer) {
    // Kill camera: a look at whoever fired the last shot.
    if (killer && killCam) {
        Transform& cam = killCam->transform();
        const Vector3 target = killer->transform().position();
        // Three metres behind the killer and two up: a killer at the origin facing (0, 0, 1) puts
        // the camera at (0, 2, -3).
        cam.SetPosition(target - killer->transform().forward() * 3.0f + Vector3::up() * 2.0f);
        cam.LookAt(target);
        Show(killCam);
        co_await Wait(killCamTime);
        Hide(killCam);
    }

    StopFade();
    FadeTo(1.0f, fadeOutTime);
    if (PlayerHooks* match = Hooks(world()).player()) match->PlayerDeathFadeStarted();

    co_await WaitRealtime(fadeOutTime);
    // Fetched again because the match may have changed while the routine was waiting.
    PlayerHooks* match = Hooks(world()).player();
    if (!match) co_return;
    if (match->RespawnsPlayer()) {
        Respawn();
        co_await Wait(1.0f);
        Hide(fadeObj);
        co_return;
    }
    match->PlayerDied();
}

void PlayerBody::Respawn() {
    PlayerHooks* match = Hooks(world()).player();
    if (!match) return;
    FadeTo(0.0f, fadeInTime);
    // Must be set before HealPlayer below, which refuses anyone under 1 point. That call also
    // applies the cap: with the default numbers 2500 + 2500 becomes 100, unless the match changed
    // the values in PlayerRespawning.
    hitPoints = respawnHitPoints;
    dead = false;
    lastKiller = nullptr;

    Log("Film");
    match->PlayerRespawning(*this);
    HealPlayer(respawnHitPoints, false);
    CancelBulletTime();
    match->PlayerRespawned();
}

// --- bullet time ----------------------------------------------------------------------------

void PlayerBody::StartBulletTime(float seconds) {
    // Without this an earlier routine would run out first and cut the new slow motion short.
    CancelBulletTime();
    bulletTimeActive = true;
    time().timeScale = bulletTimeScale;
    bulletTimeRoutine_ = StartRoutine(BulletTimeRoutine(seconds), "BulletTime");
}

Routine PlayerBody::BulletTimeRoutine(float seconds) {
    co_await WaitRealtime(seconds);
    CancelBulletTime();
}

// The scale is put back only if it still equals bulletTimeScale exactly, so that field must not
// change while bullet time runs.
void PlayerBody::CancelBulletTime() {
    if (!bulletTimeActive) return;
    bulletTimeActive = false;
    StopRoutine(bulletTimeRoutine_);
    // Leave a pause or another freeze that began meanwhile alone.
    if (time().timeScale == bulletTimeScale) time().timeScale = 1.0f;
}

// --- screen fade ----------------------------------------------------------------------------

Image* PlayerBody::FadeImage() const { return fadeObj ? fadeObj->GetComponent<Image>() : nullptr; }

void PlayerBody::FadeTo(float alpha, float seconds) {
    // Two fades at once would both write the alpha.
    StopFade();
    Show(fadeObj);
    fadeRoutine_ = StartRoutine(FadeRoutine(alpha, seconds), "Fade");
}

void PlayerBody::StopFade() { StopRoutine(fadeRoutine_); }

Routine PlayerBody::FadeRoutine(float alpha, float seconds) {
    // Real time: the fade runs the same whatever the time scale.
    const float from = FadeImage() ? FadeImage()->color.a : 0.0f;
    float t = 0.0f;
    while (t < seconds) {
        t += time().unscaledDeltaTime;
        // From 0 to 1 over 1.2 s, the alpha at 0.3 s is 0.25. A duration of zero skips the loop,
        // and with it the division, and goes straight to the final value.
        if (Image* image = FadeImage()) image->color.a = from + (alpha - from) * std::min(1.0f, t / seconds);
        co_await NextFrame();
    }
    if (Image* image = FadeImage()) image->color.a = alpha;
}

// The time scale is shared by the whole game and would stay slowed if the body were disabled
// midway.
void PlayerBody::OnDisable() { CancelBulletTime(); }

}  // namespace ft
