// Soldier templates for tests (and a model for the scenes): a root with brain, health, gun,
// navigation agent and voice, and two hit locations under it: a body and a head that scores
// headshots. Soldiers and their parts sit on layer 13; the parts are tagged "Flesh".
#pragma once
#include <string>

#include "combat/LocationDamage.h"
#include "combat/NPCAttack.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Collider.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"

namespace ft::test {

struct Soldier {
    GameObject* root = nullptr;
    NpcBrain* brain = nullptr;
    NpcHealth* health = nullptr;
    NPCAttack* attack = nullptr;
    NavMeshAgent* agent = nullptr;
    LocationDamage* body = nullptr;
    LocationDamage* head = nullptr;
};

struct SoldierSpec {
    std::string name = "Soldier";
    Vector3 position;
    bool friendSide = false;
    float hitPoints = 100.0f;
    float yaw = 0.0f;  // degrees; 0 faces +Z
};

inline constexpr int kSoldierLayer = 13;
inline constexpr float kSoldierEyes = 1.65f;

// Builds a live soldier (or fills a template when `asTemplate`). Safe inside or outside Build.
inline Soldier MakeSoldier(World& world, const SoldierSpec& spec, bool asTemplate = false) {
    Soldier s;
    world.Build([&] {
        GameObject& root = asTemplate ? world.CreateTemplate(spec.name) : world.CreateObject(spec.name);
        root.layer = kSoldierLayer;
        root.transform().SetPosition(spec.position);
        root.transform().SetRotation(Quaternion::Euler(0, spec.yaw, 0));
        s.root = &root;

        s.health = &root.AddComponent<NpcHealth>();
        s.health->hitPoints = s.health->maximumHitPoints = spec.hitPoints;
        s.health->Friend = spec.friendSide;
        s.health->isEnemy = !spec.friendSide;

        s.agent = &root.AddComponent<NavMeshAgent>();
        s.agent->speed = 3.5f;
        s.agent->stoppingDistance = 0.5f;

        auto& voice = root.AddComponent<AudioSource>();
        voice.volume = 1.0f;

        s.brain = &root.AddComponent<NpcBrain>();
        s.brain->eyeHeight = kSoldierEyes;
        s.brain->CharacterDamageComponent = s.health;
        s.brain->NavAgent = s.agent;
        s.brain->AnimatorComponent = &root.AddComponent<Animator>();

        s.attack = &root.AddComponent<NPCAttack>();
        s.attack->burstShots = 3;
        s.attack->randomShots = 3;
        s.attack->bulletsPerClip = 30;
        s.attack->ammoToReload = 30;
        s.attack->canReload = true;
        s.attack->firesnd = MakeClip("AK_Fire", 0.3f);
        s.attack->Friend = spec.friendSide;
        s.brain->NPCAttackComponent = s.attack;

        GameObject& muzzle = world.CreateObject("Muzzle", &root);
        muzzle.transform().localPosition = {0.2f, 1.4f, 0.6f};
        auto& flash = muzzle.AddComponent<MeshRenderer>();
        flash.SetEnabled(false);
        s.attack->muzzleFlash = &flash;

        GameObject& body = world.CreateObject("Body", &root);
        body.layer = kSoldierLayer;
        body.tag = "Flesh";
        auto& capsule = body.AddComponent<CapsuleCollider>();
        capsule.center = {0, 0.75f, 0};
        capsule.height = 1.5f;
        capsule.radius = 0.35f;
        s.body = &body.AddComponent<LocationDamage>();
        s.body->AIComponent = s.brain;

        GameObject& head = world.CreateObject("Head", &root);
        head.layer = kSoldierLayer;
        head.tag = "Flesh";
        head.transform().localPosition = {0, kSoldierEyes, 0};
        auto& skull = head.AddComponent<SphereCollider>();
        skull.radius = 0.18f;
        s.head = &head.AddComponent<LocationDamage>();
        s.head->AIComponent = s.brain;
        s.head->damageMultiplier = 2.0f;
        s.head->headShot = MakeClip("HeadShot", 0.5f);
        s.health->headObject = &head;
    });
    return s;
}

}  // namespace ft::test
