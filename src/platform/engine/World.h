// World: owns every object, the frame loop, time, routines, schedules, scenes and the
// platform services a game runs on. Tests make one with test services; the program makes
// one with the real ones.
//
// One frame, Tick(realSeconds):
//   1 time advances        2 a pending scene load is activated      3 Start for new components
//   4 fixed steps: FixedUpdate, systems' fixed step (physics), trigger and collision reports
//   5 Update, then systems' update (navigation, tweens, animation)
//   6 named schedules that are due; routines whose wait is over
//   7 LateUpdate, systems' late update
//   8 destruction of marked objects; background loads; queued main-thread events; the
//     saved profile persists what was written this frame
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class ProfileStore;
class AnalyticsClient;
class AdsSdk;

// The saved profile as the world holds it: the store, and the one call the world makes on it
// each frame (persist what the frame wrote), bound where the store's type is known, so that the
// engine never includes the store layer.
class ProfileService {
public:
    ProfileService() = default;
    template <class Store>
    ProfileService(std::shared_ptr<Store> store)  // NOLINT(google-explicit-constructor): assigned like the pointer
        : store_(store) {
        if (store) endFrame_ = [raw = store.get()] { raw->EndFrame(); };
    }
    ProfileStore& operator*() const { return *store_; }
    ProfileStore* operator->() const { return store_.get(); }
    ProfileStore* get() const { return store_.get(); }
    explicit operator bool() const { return static_cast<bool>(store_); }
    void EndFrame() const {
        if (endFrame_) endFrame_();
    }

private:
    std::shared_ptr<ProfileStore> store_;
    std::function<void()> endFrame_;
};

// The services a world is made with. Tests choose them; absent ones get defaults where one
// is harmless (log, clock, device), the profile and analytics must be given.
struct WorldServices {
    ProfileService profile;
    std::shared_ptr<AnalyticsClient> analytics;
    std::shared_ptr<AdsSdk> ads;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Device> device;
    std::shared_ptr<LogSink> log;
    uint64_t seed = 1;
    // Where what can be rebuilt is kept between runs (navigation meshes); empty keeps it in
    // memory only, as tests and tools do.
    std::string cacheDir;
};

class World {
public:
    explicit World(WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame loop ---------------------------------------------------------------------------
    // One frame of realSeconds. Game time advances by at most time().maximumDeltaTime (1/3 s)
    // per frame, so that a stall (a debugger, a slow disk) does not make the fixed steps catch
    // up all at once and tunnel bodies through walls; real-time values advance in full. A frame
    // over the cap logs a warning the first time and adds the difference to
    // secondsLostToDeltaCap(). The headless runner ticks 1/60 s and never reaches the cap.
    void Tick(float realSeconds);
    void TickFrames(int frames, float dt = 1.0f / 60.0f);
    // Real seconds at a fixed step; a step over the cap is split so no game time is lost.
    void TickSeconds(float seconds, float dt = 1.0f / 60.0f);
    double secondsLostToDeltaCap() const { return secondsLostToDeltaCap_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // --- objects ------------------------------------------------------------------------------
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    // A template ("prefab"): inactive to the game, never found by searches, copied by Instantiate.
    GameObject& CreateTemplate(const std::string& name);
    GameObject& Instantiate(GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
    // Makes storage for up to count copies of a template now (a level's load), so that
    // Instantiate later takes it instead of the heap. Nothing is registered, woken or numbered:
    // the game sees no difference but the time. A copy destroyed whole is kept the same way
    // (a few per template), and either is only used while its shape matches the template's.
    void KeepCopiesReady(GameObject& original, int count);
    int readyCopies(const GameObject& original) const;
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject& object);

    // Runs fn with lifecycle deferred: objects created inside get Awake/OnEnable in creation
    // order once fn returns, after all their fields are set (scene builders, test set-up).
    void Build(const std::function<void()>& fn);
    bool building() const { return buildDepth_ > 0; }

    // --- finding (active objects of the running scene and persistent ones; templates never) --
    // Components are found through the lists the world keeps of each type, in the order of
    // their objects' creation and, on one object, of their attaching.
    template <class T> T* FindObjectOfType() const {
        Component* first = nullptr;
        for (uint32_t id : TypesOf<T>()) {
            const auto& list = byType_[id];
            if (list.empty()) continue;
            for (Component* c : list) {
                if (first && !SearchOrder(c, first)) break;
                if (Findable(*c)) {
                    first = c;
                    break;
                }
            }
        }
        return first ? detail::As<T>(first) : nullptr;
    }
    // Fills out (cleared first) with every T: the form for per-frame code, which keeps its buffer.
    template <class T> void FindObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        int kinds = 0;
        for (uint32_t id : TypesOf<T>()) {
            const auto& list = byType_[id];
            if (list.empty()) continue;
            if (++kinds == 2) {
                // Ts of several types: gathered as components, merged into one order below.
                foundScratch_.clear();
                for (T* t : out) foundScratch_.push_back(AsComponent(t));
            }
            for (Component* c : list)
                if (Findable(*c)) {
                    if (kinds == 1)
                        out.push_back(detail::As<T>(c));
                    else
                        foundScratch_.push_back(c);
                }
        }
        if (kinds < 2) return;
        std::sort(foundScratch_.begin(), foundScratch_.end(), SearchOrder);
        out.clear();
        for (Component* c : foundScratch_) out.push_back(detail::As<T>(c));
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        FindObjectsOfType<T>(out);
        return out;
    }
    GameObject* Find(const std::string& name) const;
    // Find for code that asks for the same few names every frame (the headless harness): the
    // same answer, from the objects of that name remembered until an object is made or freed.
    // It takes a name as fixed once its object is made, as the engine and the game keep them.
    GameObject* FindRemembered(std::string_view name) const;
    // A name asked for every frame, looked up once: finding by its key skips reading the text.
    // A key belongs to the world that gave it.
    struct NameKey {
        uint32_t entry = UINT32_MAX;
    };
    NameKey RememberName(std::string_view name) const;
    GameObject* FindRemembered(NameKey key) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;  // out cleared first
    // The tag searches for per-frame code, remembered as FindRemembered remembers names: the
    // same answers while tags are given as objects are made (an object re-tagged away from the
    // tag is left out; one re-tagged to it later is not seen until an object is made or freed).
    GameObject* FindRememberedWithTag(std::string_view tag) const;
    void FindRememberedWithTag(std::string_view tag, std::vector<GameObject*>& out) const;  // out cleared first
    size_t objectCount() const { return objects_.size(); }

    // --- scenes -------------------------------------------------------------------------------
    SceneRegistry& scenes() { return registry_; }
    const Scene& activeScene() const { return activeScene_; }
    bool LoadScene(const std::string& name);  // at the start of the next frame; false if unknown
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);  // null if unknown
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // --- services -----------------------------------------------------------------------------
    ProfileStore& profile() { return *services_.profile; }
    AnalyticsClient& analytics() { return *services_.analytics; }
    AdsSdk* ads() { return services_.ads.get(); }
    Clock& clock() { return *services_.clock; }
    Device& device() { return *services_.device; }
    LogSink& log() { return *services_.log; }
    Random& random() { return random_; }
    const WorldServices& services() const { return services_; }

    // Events from SDKs are queued here and delivered on the main thread at the end of a frame.
    void PostToMainThread(std::function<void()> fn) { mainThreadQueue_.push_back(std::move(fn)); }

    // Every query and many components ask for a system each frame: a slot per system type
    // answers without hashing the type's name.
    template <class T> T& System() {
        static const size_t slot = NextSystemSlot();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return *static_cast<T*>(systemSlots_[slot]);
        T* found = nullptr;
        if (auto it = systemIndex_.find(typeid(T)); it != systemIndex_.end()) {
            found = static_cast<T*>(it->second);
        } else {
            auto sys = std::make_unique<T>(*this);
            found = sys.get();
            systemIndex_[typeid(T)] = found;
            systems_.push_back(std::move(sys));
        }
        if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = found;
        return *found;
    }
    template <class T> T* TryGetSystem() const {
        static const size_t slot = NextSystemSlot();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<T*>(systemSlots_[slot]);
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // --- internal, used by components and routines ------------------------------------------------
    RoutineHandle StartRoutineOn(Component& host, Routine routine, const std::string& name);
    std::shared_ptr<RoutineState> StartChildRoutine(RoutineState& parent, Routine::Handle child);
    void StopRoutinesOf(Component& host);
    void AddSchedule(Component& owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelSchedules(Component& owner, const std::string* name);
    bool HasSchedule(const Component& owner, const std::string& name) const;
    void OnComponentAttached(Component& c);
    void QueueForBuild(GameObject& o);
    void ActivateComponent(Component& c);  // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component& c);  // OnDisable if it had OnEnable
    size_t runningRoutineCount() const;

    size_t scheduleCount() const;  // live named schedules, all components
    uint64_t NextPoseStamp() { return ++poseStamps_; }  // for the transforms' cached poses
    // Transforms written (or reparented) since physics last looked, each once: it re-places only
    // the colliders under them.
    std::vector<Transform*>& movedTransforms() { return movedTransforms_; }

private:
    struct Schedule {
        std::weak_ptr<Life> owner;
        const Component* ownerPtr = nullptr;
        std::string name;
        double due = 0;
        float rate = -1;  // < 0: once
        std::function<void()> fn;
        int createdFrame = 0;
        uint64_t order = 0;
        bool cancelled = false;
    };
    struct ScheduleEntry {
        double due;
        uint64_t order;
        std::shared_ptr<Schedule> schedule;
    };
    static bool LaterDue(const ScheduleEntry& a, const ScheduleEntry& b);
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    struct DelayedDestroy {
        std::weak_ptr<Life> target;
        double due;
    };

    void Register(GameObject& o);
    GameObject& CloneAndWake(GameObject& original, GameObject* parent, const Pose* pose);
    bool QueueLoad(const SceneInfo* info, const std::string& what);
    void SetPendingScene(const SceneInfo* info, std::shared_ptr<AsyncOperation> op);
    std::shared_ptr<AsyncOperation> StartLoad(const SceneInfo* info, const std::string& what);
    void AssignLife(Object& o);
    bool Searchable(const GameObject& o) const;
    bool Findable(const Component& c) const { return !c.destroyed_ && Searchable(*c.owner_); }
    // Objects by creation, then components of one object by attaching.
    static bool SearchOrder(const Component* a, const Component* b) {
        return a->owner_->order_ != b->owner_->order_ ? a->owner_->order_ < b->owner_->order_ : a->serial_ < b->serial_;
    }
    // The type lists that hold Ts, by type id: worked out again only after a list gains its
    // first component, so a search for one type does not ask every type there is.
    struct TypesFound {
        uint64_t version = 0;
        std::vector<uint32_t> ids;
    };
    static size_t NextTypeSearch();
    template <class T> const std::vector<uint32_t>& TypesOf() const {
        static const size_t search = NextTypeSearch();
        if (typesFound_.size() <= search) typesFound_.resize(search + 1);
        TypesFound& found = typesFound_[search];
        if (found.version != typeSetVersion_) {
            found.ids.clear();
            for (uint32_t id = 0; id < byType_.size(); ++id)
                if (!byType_[id].empty() && detail::As<T>(byType_[id].front())) found.ids.push_back(id);
            found.version = typeSetVersion_;
        }
        return found.ids;
    }
    template <class T> static Component* AsComponent(T* t) {
        if constexpr (std::is_base_of_v<Component, T>)
            return t;
        else
            return dynamic_cast<Component*>(t);
    }
    void AddToLists(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunSchedules();
    void PushSchedule(std::shared_ptr<Schedule> s);
    void DropSchedule(Schedule& s);
    void RunRoutines();
    void RunLateUpdates();
    void EndOfFrame();
    void ActivatePendingScene();
    void DestroyNow(GameObject& o);
    void EndComponent(Component& c);
    static bool Dying(const GameObject& o);
    static bool HasPendingEndCallbacks(const GameObject& o);
    void Sweep();
    void Resume(RoutineState& s);
    bool WaitOver(const RoutineState& s) const;
    void ProgressLoads();
    struct SpareCopy {
        std::weak_ptr<Life> of;  // the template
        const Life* ofLife = nullptr;  // the same, to compare (the weak hold keeps it unique)
        std::vector<std::unique_ptr<GameObject>> objects;  // in the order CloneTree makes them; none: a free slot
    };
    struct KeptTop {
        uint64_t serial;
        size_t slot;
    };
    static constexpr int kSparesPerTemplate = 4;
    static constexpr size_t kSpareSlots = 64;
    struct CloneLists {  // one Instantiate's, kept per nesting level (an Awake may instantiate)
        detail::RemapTable table;
        std::vector<GameObject*> made;
        std::vector<Ref<Component>> comps;
    };
    GameObject& CloneTree(GameObject& src, GameObject* parent, CloneLists& lists, SpareCopy* spare, size_t& next);
    void CollectLives(GameObject& src, detail::RemapTable& table);
    SpareCopy* FindSpare(const GameObject& original);
    SpareCopy* FreeSpareSlot();
    static bool SpareFits(const GameObject& src, const SpareCopy& spare, size_t& next);
    void MakeSpare(GameObject& src, GameObject* parent, std::vector<std::unique_ptr<GameObject>>& out);
    static bool NumberCopy(GameObject& x, uint64_t serial, uint32_t& n);
    void ChooseWholeCopies();
    void DropSparesOfDeadTemplates();
    void MakeRoomForSpares();

    WorldServices services_;
    Random random_;
    Time time_;
    double fixedAccumulator_ = 0;
    double secondsLostToDeltaCap_ = 0;
    uint64_t nextId_ = 1;
    uint64_t nextOrder_ = 1;
    uint64_t poseStamps_ = 0;
    std::vector<Transform*> movedTransforms_;
    uint64_t objectSetVersion_ = 1;  // moves on whenever an object is made or may have been freed
    struct NamedObjects {
        std::string key;
        uint64_t hash = 0;
        uint64_t version = 0;
        std::vector<GameObject*> all;  // every object of that name (or tag), active or not, by creation
    };
    // The few names asked for every frame, found by a hash of the text: a lookup costs about as
    // much as comparing one name, however many have been asked for.
    struct NamedTable {
        std::vector<NamedObjects> entries;
        std::vector<uint32_t> slots;  // open addressing: entry index + 1, 0 when free
        // Callers mostly pass the same literal each frame: its address finds the entry at once
        // (the text is still compared, as an address may be reused for another name).
        struct Recent {
            const char* data = nullptr;
            uint32_t entry = 0;
        };
        Recent recent[32];
        NamedObjects& Get(std::string_view key);
        NamedObjects& Lookup(std::string_view key);
    };
    NamedObjects& Remembered(NamedTable& table, std::string_view key, std::string GameObject::*field) const {
        return Fresh(table.Get(key), field);
    }
    NamedObjects& Fresh(NamedObjects& entry, std::string GameObject::*field) const;
    mutable NamedTable named_, tagged_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;  // creation order
    // The frame's passes: only the components whose type has the callback, in creation order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<std::vector<Component*>> byType_;  // by type id, in search order
    uint64_t typeSetVersion_ = 1;  // moves on when a type's list gains its first component
    mutable std::vector<TypesFound> typesFound_;  // by search (one per type searched for)
    mutable std::vector<Component*> foundScratch_;
    std::vector<Component*> pendingStart_, startBatch_, startKeep_;
    size_t startRoom_ = 0;  // the room each of the Start pass's three lists is to have
    // A component attached or enabled since the last pass: without one, the waiting list (the
    // disabled ones, often hundreds of panels) cannot have anything to start.
    bool startsDue_ = false;
    std::vector<GameObject*> buildQueue_;
    int buildDepth_ = 0;
    bool sweepNeeded_ = false;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Named schedules: by owner for cancelling and asking, and a heap by due time for firing.
    std::unordered_map<const Component*, std::vector<std::shared_ptr<Schedule>>> schedulesByOwner_;
    std::vector<ScheduleEntry> scheduleHeap_;
    std::vector<std::shared_ptr<Schedule>> madeThisFrame_;  // RunSchedules' buffer
    std::vector<std::shared_ptr<Schedule>> cancelling_;  // CancelSchedules' buffer
    size_t liveSchedules_ = 0;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> sweepDue_, destroySubtree_;  // Sweep's and DestroyNow's buffers
    std::vector<Component*> sweepComps_, destroyComps_;
    // Activation walks' lists, one pair per nesting level (an OnEnable may switch other objects
    // on while a walk runs); a deque, so a deeper level joins without moving those in use.
    struct ActivationLists {
        std::vector<GameObject*> subtree;
        std::vector<Ref<Component>> comps;
    };
    std::deque<ActivationLists> activationLists_;
    size_t activationDepth_ = 0;
    std::deque<CloneLists> cloneLists_;
    size_t cloneDepth_ = 0;
    std::vector<SpareCopy> spares_;
    std::vector<KeptTop> keptTops_;  // Sweep's: copies going whole this sweep, kept as spares
    uint64_t nextCopySerial_ = 1;
    std::vector<std::function<void()>> mainThreadQueue_;

    SceneRegistry registry_;
    Scene activeScene_;
    const SceneInfo* pendingScene_ = nullptr;
    std::shared_ptr<AsyncOperation> pendingOp_;  // the background load behind pendingScene_, if any
    std::vector<std::shared_ptr<AsyncOperation>> loads_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
    mutable std::vector<WorldSystem*> systemSlots_;  // by system type's slot: systemIndex_ without the hashing
    static size_t NextSystemSlot();
    friend class GameObject;
};

}  // namespace ft
