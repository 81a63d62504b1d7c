/*
 * Each frame moves the object towards EndPoint and turns it to face that point, then destroys it
 * once it is within 1 unit. Without an EndPoint it stays put, and a collision just deactivates it.
 */
#include "combat/weapons/BulletController.h"

#include "platform/engine/Time.h"

namespace ft {

void BulletController::Awake() {
    if (!_Instance) _Instance = this;
}

void BulletController::Update() {
    if (!EndPoint) return;
    Vector3 end = EndPoint->transform().position();
    Vector3 here = transform().position();
    if (Vector3::Distance(here, end) > 1.0f) {
        transform().SetPosition(Vector3::MoveTowards(here, end, speed * time().deltaTime));
        transform().LookAt(end);
    } else {
        Destroy(&gameObject());
    }
}

void BulletController::OnCollisionEnter(Collision&) {
    Log("iii");
    gameObject().SetActive(false);
}

}  // namespace ft
