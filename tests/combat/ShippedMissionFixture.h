// The shipped level-based scene opened from the scene registry at a chosen level, past its
// opening, with the pieces the combat aids and pickups tests reach for.
#pragma once
#include "combat/weapons/PlayerWeapons.h"
#include "content/SoldierKinds.h"
#include "match/GameManager.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/ChosenLevel.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {

class ShippedMissionTest : public FrontEndTest {
protected:
    PlayerWeapons* rig = nullptr;
    GameManager* gm = nullptr;
    GameObject* player = nullptr;
    ViewCamera* view = nullptr;

    // Opens the level with `gun` in hand and plays past the opening.
    void OpenLevel(int index, int gun = 3) {
        ChooseLevel(profile(), 0, index, gun);
        Open("GamePlayLevelBased");
        rig = world.FindObjectOfType<PlayerWeapons>();
        gm = GameManager::instance.get();
        player = world.FindWithTag("Player");
        view = ViewCamera::Main(world);
        ASSERT_TRUE(rig && gm && player && view);
        ASSERT_TRUE(Press("MissionDialog", "StartMission"));
        // Past the opening: play runs and the controls are in the player's hands.
        ASSERT_TRUE(TickUntil(
            [&] { return world.time().timeScale == 1.0f && gm->controlsCanvas && gm->controlsCanvas->activeInHierarchy(); },
            40.0f));
    }
    // Puts the player at `at` (on the ground).
    void Teleport(Vector3 at) {
        player->transform().SetLocalPosition(at);
        Frames(3);
    }
    // Holds a soldier where it stands: everything but its health switched off.
    static void Freeze(GameObject& soldier) {
        for (Component* c : soldier.GetComponents<Component>())
            if (!dynamic_cast<NpcHealth*>(c)) c->SetEnabled(false);
    }
    // A soldier standing still `ahead` metres along the view.
    NpcHealth& TargetAhead(float ahead, bool friendly = false) {
        Vector3 at = view->transform().position() + view->transform().forward() * ahead;
        at.y = player->transform().position().y;
        GameObject& s = content::BuildSoldier(world, content::SoldierKind("Rifleman"), friendly, at, 180.0f);
        Freeze(s);
        return *s.GetComponent<NpcHealth>();
    }
    // The living enemies the spawner has sent in.
    std::vector<NpcHealth*> LivingEnemies() const {
        std::vector<NpcHealth*> out;
        for (auto& e : gm->CurrentEnemies)
            if (e)
                if (auto* h = e->GetComponent<NpcHealth>(); h && !h->dead && h->hitPoints > 0) out.push_back(h);
        return out;
    }
    void KillByPlayer(NpcHealth& h) { h.ApplyDamage(10000, {0, 0, 1}, player->transform().position(), player, true, false); }
    // Kills every enemy of the roster as it arrives but the last one, which is returned.
    NpcHealth* KillAllButTheLast() {
        for (int guard = 0; guard < 100; ++guard) {
            if (!TickUntil([&] { return !LivingEnemies().empty(); }, 60.0f)) return nullptr;
            for (NpcHealth* h : LivingEnemies()) {
                if (gm->AliveEnemies == 1) return h;
                KillByPlayer(*h);
            }
            Frames(1);
        }
        return nullptr;
    }
};

}  // namespace ft::test
