/*
 * Carries a component's requests to the world it is attached to: routines, named schedules,
 * services, creating objects and loading scenes. Little is decided here beyond when a change of
 * the enabled flag reaches the world, and how component types are numbered. The calls that go
 * straight through world_ need GameObject::Attach to have run first, so a component's constructor
 * cannot use them.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

#include <typeindex>
#include <unordered_map>

namespace ft {

namespace detail {
uint32_t ComponentTypeId(const std::type_info& type) {
    // Types are few and learnt once each, at their first attach; later attaches hit the map.
    static std::unordered_map<std::type_index, uint32_t> ids;
    // The size is read before the insert, so the first type gets 1 and the second 2, leaving 0 to
    // mean "not numbered yet"; a known type keeps its old number.
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size() + 1));
    return it->second;
}
}  // namespace detail

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    // Set before any callback, so code run from OnEnable or OnDisable already sees the new state.
    enabled_ = on;
    // Before attachment or during a build only the flag is kept; activation later goes by it.
    if (!world_ || world_->building() || destroyed_) return;
    if (on) {
        // Under an inactive object nothing runs now; PropagateActivation reaches the component
        // when the object becomes active.
        if (owner_->activeInHierarchy()) world_->ActivateComponent(*this);
    } else {
        world_->DeactivateComponent(*this);  // routines run on while only the component is off
    }
}

RoutineHandle Component::StartRoutine(Routine routine, const std::string& name) {
    return world_->StartRoutineOn(*this, std::move(routine), name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // The handle does not keep a routine alive, so lock fails once it is gone; a routine hosted by
    // another component is left running.
    if (auto s = handle.state.lock())
        if (s->hostPtr == this) s->Stop();
}

void Component::StopAllRoutines() { world_->StopRoutinesOf(*this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    world_->AddSchedule(*this, name, delay, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    world_->AddSchedule(*this, name, delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { world_->CancelSchedules(*this, &name); }
// The null name stands for every name, where the overload above passes one to match.
void Component::CancelInvoke() { world_->CancelSchedules(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world_->HasSchedule(*this, name); }

Time& Component::time() const { return world_->time(); }
ProfileStore& Component::profile() const { return world_->profile(); }
Random& Component::random() const { return world_->random(); }
LogSink& Component::log() const { return world_->log(); }
void Component::Log(const std::string& text) const { world_->log().Log(text); }
void Component::LogWarning(const std::string& text) const { world_->log().LogWarning(text); }
void Component::LogError(const std::string& text) const { world_->log().LogError(text); }
Clock& Component::clock() const { return world_->clock(); }
Device& Component::device() const { return world_->device(); }
AnalyticsClient& Component::analytics() const { return world_->analytics(); }

GameObject& Component::Instantiate(GameObject& original, GameObject* parent) const {
    return world_->Instantiate(original, parent);
}
GameObject& Component::Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) const {
    return world_->Instantiate(original, position, rotation, parent);
}
void Component::Destroy(GameObject* object, float delay) const { world_->Destroy(object, delay); }
void Component::Destroy(Component* component) const { world_->Destroy(component); }
bool Component::LoadScene(const std::string& name) const { return world_->LoadScene(name); }
bool Component::LoadScene(int buildIndex) const { return world_->LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> Component::LoadSceneAsync(const std::string& name) const {
    return world_->LoadSceneAsync(name);
}

}  // namespace ft
