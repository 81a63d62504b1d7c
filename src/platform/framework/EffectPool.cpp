#include "platform/framework/EffectPool.h"

namespace ft {

void EffectPool::Awake() {}
int EffectPool::AddPool(const std::string&, GameObject*, int) { return 0; }
int EffectPool::IndexOf(const std::string&) const { return -1; }
GameObject* EffectPool::Take(int, Vector3, Quaternion) { return nullptr; }
bool EffectPool::Return(int, GameObject&) { return false; }
int EffectPool::FreeCount(int) const { return 0; }

}  // namespace ft
