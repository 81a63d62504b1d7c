// Component: the base of every behaviour attached to a GameObject.
//
// Lifecycle (called by the world, never by game code):
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   after Awake, and each time the component becomes active and enabled again
//   Start      once, early in the first frame it is active and enabled, before any Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  when it stops being active and enabled; OnDestroy when it is removed
// Physics reports OnTriggerEnter/Exit and OnCollisionEnter to the components of both objects.
//
// Each concrete component declares FT_COMPONENT(ClassName) so the engine can copy it when a
// template is instantiated (plain member-wise copy, Refs remapped into the copy).
#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ft {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct Time;
class ProfileStore;
class Random;
class LogSink;
class Clock;
class Device;
class AnalyticsClient;
class AsyncOperation;

// The per-frame callbacks a component type overrides: the frame loop calls only those, so a
// component without an Update costs nothing in the Update pass.
enum ComponentCallback : unsigned { kFixedUpdateCallback = 1, kUpdateCallback = 2, kLateUpdateCallback = 4, kAllCallbacks = 7 };

class Component;

namespace detail {
// Which of the three per-frame callbacks T (or a base between it and Component) overrides: a
// member still declared by Component has Component's member-pointer type.
template <class FixedFn, class UpdateFn, class LateFn> constexpr unsigned OverriddenCallbacks() {
    using Plain = void (Component::*)();
    return (std::is_same_v<FixedFn, Plain> ? 0u : kFixedUpdateCallback) |
           (std::is_same_v<UpdateFn, Plain> ? 0u : kUpdateCallback) |
           (std::is_same_v<LateFn, Plain> ? 0u : kLateUpdateCallback);
}
}  // namespace detail

#define FT_COMPONENT(ClassName)                                                                                   \
public:                                                                                                           \
    std::unique_ptr<::ft::Component> Clone() const override { return std::make_unique<ClassName>(*this); }        \
    /* kept storage takes a template's state as a copy would (see Component::operator=) */                        \
    void AssignFrom(const ::ft::Component& o) override { *this = static_cast<const ClassName&>(o); }              \
    const std::type_info& CopiedType() const override { return typeid(ClassName); }                               \
    const char* TypeName() const override { return #ClassName; }                                                  \
    unsigned FrameCallbacks() const override {                                                                    \
        /* a subclass that does not declare itself inherits this answer: it gets every callback */                \
        if (typeid(*this) != typeid(ClassName)) return ::ft::kAllCallbacks;                                       \
        return ::ft::detail::OverriddenCallbacks<decltype(&ClassName::FixedUpdate), decltype(&ClassName::Update), \
                                                 decltype(&ClassName::LateUpdate)>();                             \
    }

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}  // runtime state is not copied
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Gives this component o's state as Clone would, o being of CopiedType(); the world resets
    // the runtime state itself (it reuses a destroyed copy's storage for a new one).
    virtual void AssignFrom(const Component& o) = 0;
    virtual const std::type_info& CopiedType() const = 0;  // what Clone and AssignFrom copy as
    virtual const char* TypeName() const = 0;
    virtual unsigned FrameCallbacks() const { return kAllCallbacks; }  // asked once, when attached
    // Called on a template's components when the world makes storage for `count` more copies
    // of it (a level's load): room the copies will need in the world's systems is made here.
    virtual void OnCopiesReady(int count) {}

    // --- callbacks ---------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}

    // --- state -------------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);  // runs OnEnable/OnDisable as the state changes
    bool isActiveAndEnabled() const;
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const { return *world_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // --- timed routines ----------------------------------------------------------------------
    RoutineHandle StartRoutine(Routine routine, const std::string& name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- operations scheduled by name (scaled time; fire while disabled; end with the component)
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // --- services ----------------------------------------------------------------------------
    Time& time() const;
    ProfileStore& profile() const;
    Random& random() const;
    LogSink& log() const;
    void Log(const std::string& text) const;
    void LogWarning(const std::string& text) const;
    void LogError(const std::string& text) const;
    Clock& clock() const;
    Device& device() const;
    AnalyticsClient& analytics() const;

    // --- making and ending objects (the world's, here so that a behaviour need not see World.h)
    GameObject& Instantiate(GameObject& original, GameObject* parent = nullptr) const;
    GameObject& Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr) const;
    void Destroy(GameObject* object, float delay = 0.0f) const;
    void Destroy(Component* component) const;
    // A scene load at the start of the next frame (see World::LoadScene); false if unknown.
    bool LoadScene(const std::string& name) const;
    bool LoadScene(int buildIndex) const;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) const;  // null if unknown

    // The dense number of this component's concrete type, given when it is attached.
    uint32_t typeId() const { return typeId_; }

protected:
    // Only AssignFrom assigns: like the copy, it takes the enabled flag and no runtime state.
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;  // Destroy asked for, or its object is going
    bool endCallbacksRun_ = false;  // OnDisable/OnDestroy handled: runs once however it goes
    unsigned callbacks_ = 0;  // FrameCallbacks(), asked once
    uint32_t typeId_ = 0;
    uint64_t serial_ = 0;  // attach order across the world: sorts search results
};

namespace detail {
// The dense number of a concrete component type (0 is never given).
uint32_t ComponentTypeId(const std::type_info& type);

// What a cast from a concrete component type to T comes to, learnt once per pair with
// dynamic_cast: the offset of the T inside it, or that it is no T. A table of type facts,
// the same for every world. The table is static storage (0: not yet learnt), so a pair first
// asked in the middle of a fight allocates nothing; types past its end are cast each time.
constexpr size_t kCastTypes = 512;
constexpr int32_t kCastUnknown = 0;
constexpr int32_t kCastNone = INT32_MIN + 1;
constexpr int32_t kCastKnown = 1 << 30;  // a learnt offset is kept as kCastKnown + offset
template <class T> std::array<int32_t, kCastTypes>& CastTable() {
    static std::array<int32_t, kCastTypes> table{};
    return table;
}
template <class T> T* LearnCast(Component* c) {
    T* t = dynamic_cast<T*>(c);
    if (c->typeId() != 0 && c->typeId() < kCastTypes)
        CastTable<T>()[c->typeId()] =
            t ? kCastKnown + static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
              : kCastNone;
    return t;
}
// c as a T, or null: dynamic_cast's answer at the cost of a table read.
template <class T> T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        const uint32_t id = c->typeId();
        const int32_t fact = id != 0 && id < kCastTypes ? CastTable<T>()[id] : kCastUnknown;
        if (fact == kCastUnknown) return LearnCast<T>(c);
        return fact == kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (fact - kCastKnown));
    }
}
}  // namespace detail

}  // namespace ft
