// MyAnimalController: the level's non-combatants and how they take a shot. A wandering animal
// walks from waypoint to waypoint and, when hit, bolts to another one for 5 seconds; a civilian
// cries out; an idle animal (the camel) plays its reaction, which cannot restart until it ends.
#pragma once
#include <vector>

#include "combat/soldiers/AiHit.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Animator;
class NavMeshAgent;

class MyAnimalController : public AiHitTarget {
    FT_COMPONENT(MyAnimalController)
public:
    Ref<NavMeshAgent> agent;
    std::vector<Ref<GameObject>> waypoints;
    float WalkSpeed = 1.0f;
    float RunSpeed = 1.0f;
    Ref<GameObject> TempTransform;  // the last waypoint chosen
    Ref<Animator> myanim;
    std::vector<AudioClipRef> CivillianMaleClips;
    Ref<GameObject> smoke;
    bool wanderingAI = false;
    bool HumanAI = false;
    bool idleAI = false;
    Ref<AudioSource> audioSource;
    bool canHitCamel = true;
    int timesHit = 0;  // for the account of the match

    void AiHit() override;
    void ChangeDestination();
    // A waypoint other than the last one, uniformly; with no other waypoint to go to, the last
    // one (or null without any), so the walk never hangs on the draw.
    GameObject* GetRandomSpawnPoint();
    void ChangeAiSpeed(float speed);
    void ResetAiSpeed();
    void ParticleOn();
    Routine CamelAnimations();

    void Start() override;
    void FixedUpdate() override;

private:
    AudioSource* Voice();
    bool warnedWaypoints_ = false;
};

}  // namespace ft
