#include "combat/weapons/SlowmoController.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "platform/engine/Time.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
GameObject* RootOf(const Ref<GameObject>& o) { return o ? &o->transform().root().gameObject() : nullptr; }
}  // namespace

void SlowmoController::OnEnable() {
    if (!Enemy) return;  // enabled by the scene without a target: nothing to fly to
    // The bullet leaves the centre of the screen, on the camera's near plane; find the camera
    // before the view goes.
    Vector3 from = transform().position(), ahead = Vector3::forward();
    if (ViewCamera* view = ViewCamera::Main(world())) {
        from = view->transform().position();
        ahead = view->transform().forward();
    }
    if (GameObject* root = RootOf(Player)) root->SetActive(false);
    Hide(Player);
    Hide(PlayerCanvas);
    if (Bullet) {
        Bullet->transform().SetPosition(from + ahead * kNearClip);
        Bullet->SetActive(true);
        Bullet->transform().LookAt(Enemy->transform().position());
        FollowBullet(Enemy->transform().position());
    }
    flying_ = true;
    Log("The last shot flies in slow motion");
}

void SlowmoController::Update() {
    if (!flying_) return;
    if (!Enemy || !Bullet) {  // the target or the bullet went away: give the player the view back
        Arrive();
        return;
    }
    i += 0.015f;
    const Vector3 head = Enemy->transform().position();
    Bullet->transform().LookAt(head);
    time().timeScale = kTimeScale;
    const Vector3 at = Vector3::MoveTowards(Bullet->transform().position(), head, time().deltaTime * 3.0f * i);
    Bullet->transform().SetPosition(at);
    FollowBullet(head);
    if ((head - at).magnitude() < kArrival) Arrive();
}

void SlowmoController::FollowBullet(Vector3 head) {
    if (!bulletView || !Bullet) return;
    const Vector3 way = head - Bullet->transform().position();
    if (way.magnitude() < 1e-4f) return;
    const Vector3 d = way.normalized();
    constexpr float kDegrees = 57.2957795f;
    bulletView->SetLookAngles(std::atan2(d.x, d.z) * kDegrees, std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees);
    bulletView->transform().SetPosition(Bullet->transform().position() - d * 0.5f + Vector3::up() * 0.05f);
}

void SlowmoController::Arrive() {
    flying_ = false;
    if (GameObject* root = RootOf(Player)) root->SetActive(true);
    Show(Player);
    if (GameObject* body = RootOf(Enemy))
        if (auto* health = body->GetComponent<NpcHealth>()) health->Die();
    Hide(Bullet);
    Show(PlayerCanvas);
    // Play is back at full speed once the bullet is in: left at the slow-motion rate, the walk to
    // the win screen and the screens after it would crawl for half a minute.
    time().timeScale = 1.0f;
    Log("The last shot lands");
    if (profile().GetInt(keys::FinalHeadShot) == 1)
        if (GameManager* gm = GameManager::instance.get()) {
            gm->FinalHeadShot();
            gm->AddHeadshotsLevelBased();
        }
    gameObject().SetActive(false);
}

}  // namespace ft
