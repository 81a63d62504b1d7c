// ShotEffects: the weapon effects service on the player's weapon object: bullet tracers, impact
// effects (sparks, dust, blood, decals) and the explosion effects. Headless nothing is drawn:
// each request is recorded so tests and the transcript can see what would show.
//
// The explosion effect object is picked by the selected power in the profile ("SelectedPower"):
// 2 grenade, 1 sword, 3 arrow; the explosive props use the second effect.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecentRecords.h"

namespace ft {

class Collider;

class ShotEffects : public Component {
    FT_COMPONENT(ShotEffects)
public:
    struct Tracer {
        Vector3 direction;
        Vector3 position;
        float tracerDist = 0;
        float swimTracerDist = 0;
        bool isPlayer = false;
    };
    // What a round struck, as its impact shows it (sparks, dust, splinters, blood).
    enum class Surface : uint8_t { Ground, Stone, Metal, Wood, Flesh, Water };
    static Surface SurfaceOf(const GameObject& hit);

    struct Impact {
        std::string surface;  // the hit object's tag
        Surface kind = Surface::Ground;
        Vector3 point;
        Vector3 normal;
        bool isNpc = false;  // shot by a soldier, not the player
        bool isMelee = false;
        int layer = 0;
        bool head = false;  // the player's round found a soldier's head (the hit marker shows it)
        bool kill = false;  // the player's round or blow killed the soldier it hit
    };
    struct Explosion {
        Vector3 position;
        bool second = false;  // explosive props' effect
        int selectedPower = 0;  // "SelectedPower" when it went off
        std::string effect;  // name of the effect object used
    };

    // Explosion effect templates, spawned at the blast (any may be absent).
    Ref<GameObject> grenadeExplosion;
    Ref<GameObject> swordExplosion;
    Ref<GameObject> arrowExplosion;
    Ref<GameObject> propExplosion;  // the second effect
    Ref<GameObject> bulletHoleTemplate;  // decal left on solid surfaces (may be absent)
    bool leaveDecals = true;

    // What was shown, the latest of each: the window draws from them as they come.
    RecentRecords<Tracer> tracers{512};
    RecentRecords<Impact> impacts{512};
    RecentRecords<Explosion> explosions{64};

    void BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float swimTracerDist, bool isPlayer);
    void ImpactEffects(Collider& hitCollider, Vector3 hitPoint, bool isNpc, bool isMelee, Vector3 hitNormal);
    void ExplosionEffect(Vector3 position, bool second = false);
    // The player's own shot, for the window only: its tracer (not for a blade) and, when it hit
    // something, its impact. Leaves no decal object behind: nothing in play may depend on it.
    void RecordPlayerShot(Vector3 origin, Vector3 direction, float length, bool melee, const Impact* impact);
    void ClearRecords();
};

}  // namespace ft
