/*
 * Steps forward by speed times frame time, so the default covers 100 units a second at any frame
 * rate.
 */
#include "presentation/ambient/Particlemove.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ft {

void Particlemove::Update() {
    transform().SetPosition(transform().position() + transform().forward() * (speed * time().deltaTime));
}

void Particlemove::Assignposition(Ref<GameObject> pos) { TargetPosition = pos; }

}  // namespace ft
