/*
 * Walks an animal between waypoints and makes it react to hits. Start sets the speeds and the
 * first destination, and FixedUpdate chooses another on arrival. AiHit makes a wandering animal
 * bolt and an idle one rear up, with timers and a routine restoring the calm state. TempTransform
 * holds the waypoint last chosen, which the next draw leaves out.
 */
#include "combat/animals/MyAnimalController.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Random.h"

namespace ft {

// May return null, so callers test it before playing.
AudioSource* MyAnimalController::Voice() { return audioSource ? audioSource.get() : GetComponent<AudioSource>(); }

void MyAnimalController::Start() {
    if (!wanderingAI) return;
    agent = GetComponent<NavMeshAgent>();
    if (agent) WalkSpeed = agent->speed;
    // Derived from the agent's own speed: an agent set to 1.5 bolts at 6.
    RunSpeed = 4.0f * WalkSpeed;
    ChangeDestination();
}

void MyAnimalController::FixedUpdate() {
    // The remaining distance is not read until the path is ready.
    if (!wanderingAI || !agent || agent->pathPending()) return;
    if (agent->stoppingDistance >= agent->remainingDistance()) ChangeDestination();
}

GameObject* MyAnimalController::GetRandomSpawnPoint() {
    // Any waypoint but the one it is at, counted and then drawn by place: no list is made.
    const GameObject* here = TempTransform.get();
    auto other = [here](const Ref<GameObject>& w) { return w && w.get() != here; };
    const int others = static_cast<int>(std::count_if(waypoints.begin(), waypoints.end(), other));
    if (others == 0) {
        if (!warnedWaypoints_) {
            warnedWaypoints_ = true;
            LogWarning(gameObject().name + " has no second waypoint to wander to; it stays where it is");
        }
        // With a single waypoint and none chosen yet, that one becomes the first destination; with
        // no waypoints the result is null.
        if (!TempTransform)
            for (const auto& w : waypoints)
                if (w) TempTransform = w;
        return TempTransform.get();
    }
    // k counts down over eligible waypoints only. With A current and B, C, D free, k = 1 passes B
    // and picks C. A waypoint listed twice is twice as likely.
    int k = random().Range(0, others);
    GameObject* pick = nullptr;
    for (const auto& w : waypoints)
        if (other(w) && k-- == 0) {
            pick = w.get();
            break;
        }
    TempTransform = pick;
    return pick;
}

void MyAnimalController::ChangeDestination() {
    GameObject* previous = TempTransform.get();
    GameObject* next = GetRandomSpawnPoint();
    // With nowhere new to go the animal keeps its way to the one place it has.
    if (!next || !agent || next == previous) return;
    agent->SetDestination(next->transform().position());
}

void MyAnimalController::ChangeAiSpeed(float speed) {
    if (agent) agent->speed = speed;
}

void MyAnimalController::ResetAiSpeed() {
    ChangeAiSpeed(WalkSpeed);
    if (myanim) myanim->speed = 1.0f;
}

// Hides the smoke, one second after AiHit shows it.
void MyAnimalController::ParticleOn() { Hide(smoke); }

void MyAnimalController::AiHit() {
    ++timesHit;
    if (HumanAI) {
        if (!CivillianMaleClips.empty())
            if (AudioSource* voice = Voice())
                voice->PlayOneShot(
                    CivillianMaleClips[static_cast<size_t>(random().Range(0, static_cast<int>(CivillianMaleClips.size())))]);
    } else {
        // An idle animal's voice is left to the branch at the end, which stays silent while it is
        // already rearing.
        if (!idleAI)
            if (AudioSource* voice = Voice()) voice->Play();
        Show(smoke);
        Invoke("ParticleOn", 1.0f, [this] { ParticleOn(); });
    }
    if (wanderingAI) {
        ChangeDestination();
        if (myanim) myanim->speed = 2.0f;
        ChangeAiSpeed(RunSpeed);
        // Each hit schedules its own reset: the first one still ends the run 5 s after it.
        Invoke("ResetAiSpeed", 5.0f, [this] { ResetAiSpeed(); });
        Log(gameObject().name + " bolts");
        return;
    }
    if (idleAI && canHitCamel) {
        if (AudioSource* voice = Voice()) voice->Play();
        canHitCamel = false;
        StartRoutine(CamelAnimations(), "CamelAnimations");
        Log(gameObject().name + " rears up");
    }
}

// Takes 3.15 + 3.0 + 2.6 + 0.01 = 8.76 s. canHitCamel comes back only at the end, so hits in
// between cannot start a second run.
Routine MyAnimalController::CamelAnimations() {
    if (myanim) myanim->SetFloat("State", 0.3f);
    co_await Wait(3.15f);
    if (myanim) myanim->SetFloat("State", 0.6f);
    co_await Wait(3.0f);
    if (myanim) myanim->SetFloat("State", 0.8f);
    co_await Wait(2.6f);
    if (myanim) myanim->SetFloat("State", 1.1f);
    co_await Wait(0.01f);
    if (myanim) myanim->SetFloat("State", 0.0f);
    canHitCamel = true;
}

}  // namespace ft
