#include "platform/framework/GunUnit.h"

namespace ft {
void GunUnit::InitializeWeapon() {}
void GunUnit::CancelWeaponPull() {}
bool GunUnit::Fire() { return false; }
bool GunUnit::StartReload() { return false; }
void GunUnit::StopReload() {}
bool GunUnit::reloadingNow() const { return false; }
Routine GunUnit::Reload() { co_return; }
Routine GunUnit::Throw() { co_return; }
void GunUnit::DispatchHit(const RaycastHit&, Vector3, Vector3) {}
void GunUnit::OnEnable() {}
void GunUnit::Start() {}
void GunUnit::Update() {}
void GunUnit::FindReferences() {}
void GunUnit::WriteWeaponPrefs() {}
}  // namespace ft
