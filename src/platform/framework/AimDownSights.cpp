#include "platform/framework/AimDownSights.h"

#include "platform/engine/Time.h"

namespace ft {

void AimDownSights::Update() {
    // The weapon eases towards the switch offset; the rig sets the target during a switch.
    currentSwitchOffset = Mathf::MoveTowards(currentSwitchOffset, switchMove, switchSpeed * time().deltaTime);
}

}  // namespace ft
