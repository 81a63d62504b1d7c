#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

#include "platform/store/ProfileStore.h"

namespace ft {

World::World(WorldServices services) : services_(std::move(services)), random_(services_.seed) {
    if (!services_.log) services_.log = std::make_shared<LogSink>();
    if (!services_.clock) services_.clock = std::make_shared<SystemClock>();
    if (!services_.device) services_.device = std::make_shared<Device>();
    if (!services_.profile) services_.log->LogError("World made without a saved profile: profile reads will fail");
    if (!services_.analytics) services_.log->LogError("World made without an analytics client");
}

World::~World() {
    for (auto& r : routines_) r->Stop();
    routines_.clear();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(*r);
    Sweep();
    objects_.clear();
    schedulesByOwner_.clear();
    scheduleHeap_.clear();
    systems_.clear();
    systemIndex_.clear();
}

// --- objects -----------------------------------------------------------------------------------

void World::AssignLife(Object& o) {
    if (!o.life_) o.life_ = std::make_shared<Life>();
    o.life_->ptr = &o;
    o.life_->id = nextId_++;
}

void World::QueueForBuild(GameObject& o) {
    if (o.queuedForBuild_) return;
    o.queuedForBuild_ = true;
    buildQueue_.push_back(&o);
}

void World::Register(GameObject& o) {
    AssignLife(o);
    o.order_ = nextOrder_++;
    if (building()) QueueForBuild(o);
}

GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *objects_.back();
    Register(o);
    if (parent) o.SetParent(parent, false);
    return o;
}

GameObject& World::CreateTemplate(const std::string& name) {
    GameObject& o = CreateObject(name);
    o.template_ = true;
    return o;
}

void World::CollectLives(GameObject& src, detail::RemapTable& table) {
    table[src.life().get()] = std::make_shared<Life>();
    for (auto& c : src.components_) table[c->life().get()] = std::make_shared<Life>();
    for (auto* ch : src.children_) CollectLives(*ch, table);
}

GameObject& World::CloneTree(GameObject& src, GameObject* parent, detail::RemapTable& table, std::vector<GameObject*>& made) {
    objects_.push_back(std::make_unique<GameObject>(*this, src.name));
    GameObject& o = *objects_.back();
    o.life_ = table[src.life().get()];
    Register(o);
    made.push_back(&o);
    o.tag = src.tag;
    o.layer = src.layer;
    o.active_ = src.active_;
    o.transform_.localPosition = src.transform_.localPosition;
    o.transform_.localRotation = src.transform_.localRotation;
    o.transform_.localScale = src.transform_.localScale;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->life_ = table[c->life().get()];
        copy->owner_ = &o;
        copy->world_ = this;
        AssignLife(*copy);
        Component& ref = *copy;
        o.components_.push_back(std::move(copy));
        OnComponentAttached(ref);
    }
    for (auto* ch : std::vector<GameObject*>(src.children_)) CloneTree(*ch, &o, table, made);
    return o;
}

GameObject& World::Instantiate(GameObject& original, GameObject* parent) { return CloneAndWake(original, parent, nullptr); }

GameObject& World::Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    const Pose pose{position, rotation};
    return CloneAndWake(original, parent, &pose);
}

GameObject& World::CloneAndWake(GameObject& original, GameObject* parent, const Pose* pose) {
    detail::RemapTable table;
    CollectLives(original, table);
    std::vector<GameObject*> made;
    detail::RemapTable* previous = detail::ActiveRemap();
    detail::ActiveRemap() = &table;
    GameObject& copy = CloneTree(original, nullptr, table, made);
    detail::ActiveRemap() = previous;
    copy.name = original.name + "(Clone)";
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    // Place the copy before it wakes, as the engine does.
    if (pose) {
        copy.transform_.SetPosition(pose->position);
        copy.transform_.SetRotation(pose->rotation);
    }
    if (!building()) {
        for (auto* o : made) {
            if (!o->activeInHierarchy()) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : o->components_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (c && c->owner_->activeInHierarchy()) ActivateComponent(*c);
        }
    }
    return copy;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({object->life(), time_.time + delay});
        return;
    }
    object->markedForDestroy_ = true;
    sweepNeeded_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    sweepNeeded_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) { object.root()->persistent_ = true; }

void World::Build(const std::function<void()>& fn) {
    ++buildDepth_;
    fn();
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> queue;
    queue.swap(buildQueue_);
    std::vector<Ref<Component>> comps;
    for (auto* o : queue) {
        o->queuedForBuild_ = false;
        for (auto& c : o->components_) comps.emplace_back(c.get());
    }
    for (auto& c : comps)
        if (c && c->owner_->activeInHierarchy()) ActivateComponent(*c);
}

bool World::Searchable(const GameObject& o) const { return !o.markedForDestroy_ && o.activeInHierarchy(); }

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (Searchable(*o) && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (Searchable(*o) && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (Searchable(*o) && o->tag == tag) out.push_back(o.get());
    return out;
}

// --- component lifecycle ---------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    pendingStart_.push_back(&c);
}

void World::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// --- frame loop --------------------------------------------------------------------------------

void World::Tick(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.unscaledDeltaTime = realSeconds;
    const float gameSeconds = std::min(realSeconds, time_.maximumDeltaTime);
    if (gameSeconds < realSeconds) {
        if (secondsLostToDeltaCap_ == 0)
            log().LogWarning("A frame of " + std::to_string(realSeconds) + " s was capped to " + std::to_string(gameSeconds) +
                             " s of game time; tick in shorter frames to keep it all");
        secondsLostToDeltaCap_ += realSeconds - gameSeconds;
    }
    time_.deltaTime = gameSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realSeconds;
    time_.realtimeSinceStartup += realSeconds;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.frameCount++;

    ActivatePendingScene();
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunSchedules();
    RunRoutines();
    RunLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    EndOfFrame();
}

void World::TickFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void World::TickSeconds(float seconds, float dt) {
    // A step longer than the cap would lose game time; take as many capped steps instead.
    if (dt > time_.maximumDeltaTime) dt = seconds / std::ceil(seconds / time_.maximumDeltaTime);
    int frames = static_cast<int>(seconds / dt + 0.5f);
    TickFrames(std::max(frames, 1), dt);
}

void World::RunStarts() {
    std::vector<Component*> pending;
    pending.swap(pendingStart_);
    std::vector<Component*> keep;
    for (Component* c : pending) {
        if (c->destroyed_ || c->started_) continue;
        if (c->enabledCalled_) {
            c->started_ = true;
            c->Start();
        } else {
            keep.push_back(c);
        }
    }
    // Components made during these Starts wait for the next frame.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(keep);
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const float dt = time_.fixedDeltaTime;
    float saved = time_.deltaTime;
    int guard = 0;
    while (fixedAccumulator_ + 1e-7 >= dt && guard++ < 64) {
        fixedAccumulator_ -= dt;
        time_.inFixedTimeStep = true;
        time_.deltaTime = dt;
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) c->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
        time_.inFixedTimeStep = false;
        time_.deltaTime = saved;
    }
}

void World::RunUpdates() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) c->Update();
    }
}

void World::RunLateUpdates() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) c->LateUpdate();
    }
}

// --- schedules ---------------------------------------------------------------------------------

void World::AddSchedule(Component& owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    auto s = std::make_shared<Schedule>();
    s->owner = owner.life();
    s->ownerPtr = &owner;
    s->name = name;
    s->due = time_.time + std::max(0.0f, delay);
    s->rate = rate;
    s->fn = std::move(fn);
    s->createdFrame = time_.frameCount;
    s->order = nextOrder_++;
    schedulesByOwner_[&owner].push_back(s);
    ++liveSchedules_;
    PushSchedule(std::move(s));
}

// The heap keeps the earliest due (then the oldest) on top; cancelled entries are dropped
// when they surface, or all at once when they outnumber the live ones.
bool World::LaterDue(const ScheduleEntry& a, const ScheduleEntry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void World::PushSchedule(std::shared_ptr<Schedule> s) {
    scheduleHeap_.push_back({s->due, s->order, std::move(s)});
    std::push_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
}

void World::DropSchedule(Schedule& s) {
    if (s.cancelled) return;
    s.cancelled = true;
    --liveSchedules_;
    auto it = schedulesByOwner_.find(s.ownerPtr);
    if (it == schedulesByOwner_.end()) return;
    std::erase_if(it->second, [&](const std::shared_ptr<Schedule>& x) { return x.get() == &s; });
    if (it->second.empty()) schedulesByOwner_.erase(it);
}

void World::CancelSchedules(Component& owner, const std::string* name) {
    auto it = schedulesByOwner_.find(&owner);
    if (it == schedulesByOwner_.end()) return;
    std::vector<std::shared_ptr<Schedule>> list = it->second;
    for (auto& s : list)
        if (!name || s->name == *name) DropSchedule(*s);
}

bool World::HasSchedule(const Component& owner, const std::string& name) const {
    auto it = schedulesByOwner_.find(&owner);
    if (it == schedulesByOwner_.end()) return false;
    for (auto& s : it->second)
        if (!s->cancelled && s->name == name) return true;
    return false;
}

size_t World::scheduleCount() const { return liveSchedules_; }

void World::RunSchedules() {
    // Everything due this frame fires now, earliest first; firing may add or cancel others.
    // Schedules made this frame (even by one firing now) wait for the next frame.
    std::vector<std::shared_ptr<Schedule>> madeThisFrame;
    while (!scheduleHeap_.empty() && scheduleHeap_.front().due <= time_.time + 1e-9) {
        std::pop_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
        std::shared_ptr<Schedule> s = std::move(scheduleHeap_.back().schedule);
        scheduleHeap_.pop_back();
        if (s->cancelled) continue;
        auto life = s->owner.lock();
        if (!life || !life->ptr) {
            DropSchedule(*s);
            continue;
        }
        if (s->createdFrame >= time_.frameCount) {
            madeThisFrame.push_back(std::move(s));
            continue;
        }
        std::function<void()> fn = s->fn;
        if (s->rate < 0) {
            DropSchedule(*s);
        } else {
            s->due += std::max(s->rate, time_.fixedDeltaTime * 0.5f);
            if (s->due <= time_.time) s->due = time_.time + std::max(s->rate, 1e-4f);  // no catch-up storm
            s->createdFrame = time_.frameCount;  // at most once per frame
            PushSchedule(s);
        }
        if (fn) fn();
    }
    for (auto& s : madeThisFrame)
        if (!s->cancelled) PushSchedule(std::move(s));
    if (scheduleHeap_.size() > 64 && scheduleHeap_.size() > 2 * liveSchedules_) {
        std::erase_if(scheduleHeap_, [](const ScheduleEntry& e) { return e.schedule->cancelled; });
        std::make_heap(scheduleHeap_.begin(), scheduleHeap_.end(), LaterDue);
    }
}

// --- routines ----------------------------------------------------------------------------------

RoutineHandle World::StartRoutineOn(Component& host, Routine routine, const std::string& name) {
    if (!routine.valid()) return {};
    if (host.destroyed_ || !host.owner_->activeInHierarchy()) {
        log().LogWarning("Routine " + (name.empty() ? std::string("(unnamed)") : name) + " couldn't be started because \"" +
                         host.owner_->name + "\" is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    s->world = this;
    s->host = host.life();
    s->hostPtr = &host;
    s->name = name;
    s->order = nextOrder_++;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    Resume(*s);
    return RoutineHandle{s};
}

std::shared_ptr<RoutineState> World::StartChildRoutine(RoutineState& parent, Routine::Handle child) {
    auto s = std::make_shared<RoutineState>();
    s->handle = child;
    s->world = this;
    s->host = parent.host;
    s->hostPtr = parent.hostPtr;
    s->name = parent.name + "/child";
    s->order = nextOrder_++;
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    Resume(*s);
    return s;
}

void World::StopRoutinesOf(Component& host) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->hostPtr == &host) s->Stop();
    }
}

size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

void World::Resume(RoutineState& s) {
    if (!s.handle || s.done || s.stopped) return;
    s.handle.promise().wait = WaitSpec{};
    s.executing = true;
    s.handle.resume();
    s.executing = false;
    if (s.handle && s.handle.done()) {
        s.done = true;
        s.DestroyFrame();
        // A parent waiting on this routine goes on in the same frame.
        for (size_t i = 0; i < routines_.size(); ++i) {
            auto p = routines_[i];
            if (p.get() == &s || p->done || p->stopped || !p->handle || p->executing) continue;
            auto& w = p->handle.promise().wait;
            if (w.kind == WaitSpec::Kind::Child && w.child.get() == &s) {
                Resume(*p);
                break;
            }
        }
    } else if (s.stopped) {
        s.DestroyFrame();
    }
}

bool World::WaitOver(const RoutineState& s) const {
    const WaitSpec& w = s.handle.promise().wait;
    if (w.kind == WaitSpec::Kind::Child) return !w.child || w.child->done || w.child->stopped;
    if (time_.frameCount <= s.suspendedFrame) return false;
    switch (w.kind) {
        case WaitSpec::Kind::None:
        case WaitSpec::Kind::Frame: return true;
        case WaitSpec::Kind::Scaled: return time_.time + 1e-9 >= w.until;
        case WaitSpec::Kind::Realtime: return time_.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitSpec::Kind::Until: return !w.predicate || w.predicate();
        case WaitSpec::Kind::Operation: return !w.operation || w.operation->isDone;
        case WaitSpec::Kind::Child: break;
    }
    return true;
}

void World::RunRoutines() {
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || !s->handle || s->executing) continue;
        auto host = s->host.lock();
        if (!host || !host->ptr) {
            s->Stop();
            continue;
        }
        if (WaitOver(*s)) Resume(*s);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return (s->done || s->stopped) && !s->executing; });
}

// --- scenes ------------------------------------------------------------------------------------

bool World::QueueLoad(const SceneInfo* info, const std::string& what) {
    if (!info) {
        log().LogError("Scene " + what + " couldn't be loaded because it is not in the scene registry");
        return false;
    }
    SetPendingScene(info, nullptr);
    return true;
}

// One scene activates at the next frame's start: a later request replaces an earlier one, and
// a background load so replaced ends at once, marked superseded, so nothing waits on it forever.
void World::SetPendingScene(const SceneInfo* info, std::shared_ptr<AsyncOperation> op) {
    if (pendingOp_ && pendingOp_ != op) {
        log().LogWarning("Background load of scene '" + pendingOp_->scene->name + "' superseded by a load of '" + info->name +
                         "'");
        pendingOp_->superseded = true;
        pendingOp_->isDone = true;
    }
    pendingScene_ = info;
    pendingOp_ = std::move(op);
}

std::shared_ptr<AsyncOperation> World::StartLoad(const SceneInfo* info, const std::string& what) {
    if (!info) {
        log().LogError("Scene " + what + " couldn't be loaded because it is not in the scene registry");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene = info;
    loads_.push_back(op);
    return op;
}

bool World::LoadScene(const std::string& name) { return QueueLoad(registry_.Find(name), "'" + name + "'"); }

bool World::LoadScene(int buildIndex) {
    return QueueLoad(registry_.Find(buildIndex), "with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    return StartLoad(registry_.Find(name), "'" + name + "'");
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    return StartLoad(registry_.Find(buildIndex), "with build index " + std::to_string(buildIndex));
}

void World::ProgressLoads() {
    for (auto& op : loads_) {
        if (op->isDone || op->activationQueued) continue;
        op->elapsed += time_.unscaledDeltaTime;
        float secs = op->scene->loadSeconds;
        op->progress = secs <= 0 ? 0.9f : std::min(0.9f, static_cast<float>(0.9 * op->elapsed / secs));
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            op->activationQueued = true;
            SetPendingScene(op->scene, op);
        }
    }
}

void World::ActivatePendingScene() {
    if (!pendingScene_) return;
    const SceneInfo* info = pendingScene_;
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    pendingScene_ = nullptr;
    pendingOp_ = nullptr;
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(*r);
    Sweep();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnload();
    activeScene_ = Scene{info->name, info->buildIndex, true};
    time_.timeSinceLevelLoad = 0;
    if (op) {
        op->isDone = true;
        op->progress = 1.0f;
    }
    std::erase_if(loads_, [](const std::shared_ptr<AsyncOperation>& l) { return l->isDone; });
    if (info->build) Build([&] { info->build(*this); });
}

// --- destruction -------------------------------------------------------------------------------

// Runs OnDisable then OnDestroy for every component of o's subtree that has not had them.
// Works on snapshots: the callbacks may create, destroy or reparent objects, and nothing is
// freed before Sweep's last step, so the pointers held here stay valid.
void World::DestroyNow(GameObject& o) {
    std::vector<GameObject*> subtree{&o};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
    std::vector<Component*> comps;
    for (auto* x : subtree) {
        x->markedForDestroy_ = true;
        for (auto& c : x->components_)
            if (!c->endCallbacksRun_) comps.push_back(c.get());
    }
    for (auto* c : comps) {
        if (c->endCallbacksRun_) continue;
        DeactivateComponent(*c);
        StopRoutinesOf(*c);
        CancelSchedules(*c, nullptr);
    }
    for (auto* c : comps) {
        if (c->endCallbacksRun_) continue;
        c->endCallbacksRun_ = true;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    sweepNeeded_ = true;
}

// A component destroyed on its own, its object staying.
void World::EndComponent(Component& c) {
    if (c.endCallbacksRun_) return;
    DeactivateComponent(c);
    StopRoutinesOf(c);
    CancelSchedules(c, nullptr);
    c.endCallbacksRun_ = true;
    if (c.awoken_) c.OnDestroy();
}

bool World::Dying(const GameObject& o) {
    for (const GameObject* x = &o; x; x = x->parent_)
        if (x->markedForDestroy_) return true;
    return false;
}

bool World::HasPendingEndCallbacks(const GameObject& o) {
    for (auto& c : o.components_)
        if (!c->endCallbacksRun_ && (c->destroyed_ || Dying(o))) return true;
    return false;
}

void World::Sweep() {
    // Callbacks run until no more are due: an OnDestroy may destroy others, or make or
    // reparent objects under a dying one. A chain longer than the cap finishes next frame.
    constexpr int kPasses = 16;
    bool pending = true;
    for (int pass = 0; pass < kPasses && pending; ++pass) {
        sweepNeeded_ = false;
        std::vector<GameObject*> due;
        for (auto& o : objects_)
            if (HasPendingEndCallbacks(*o)) due.push_back(o.get());
        pending = !due.empty();
        for (auto* o : due) {
            if (Dying(*o)) {
                GameObject* top = o;
                while (top->parent_ && Dying(*top->parent_)) top = top->parent_;
                DestroyNow(*top);
            } else {
                std::vector<Component*> comps;
                for (auto& c : o->components_)
                    if (c->destroyed_) comps.push_back(c.get());
                for (auto* c : comps) EndComponent(*c);
            }
        }
    }
    // Free what has had its callbacks: an object only with its whole subtree.
    std::vector<GameObject*> held;
    for (auto& o : objects_) {
        if (Dying(*o)) o->markedForDestroy_ = true;
        if (HasPendingEndCallbacks(*o)) held.push_back(o.get());
    }
    for (auto* o : held)
        for (GameObject* x = o; x; x = x->parent_) x->keepForNextSweep_ = true;
    if (!held.empty()) sweepNeeded_ = true;
    auto freed = [](const GameObject& o) { return o.markedForDestroy_ && !o.keepForNextSweep_; };
    auto gone = [](const Component* c) { return c->destroyed_ && c->endCallbacksRun_; };
    std::erase_if(components_, [&](Component* c) { return !c || gone(c) || freed(*c->owner_); });
    std::erase_if(pendingStart_, [&](Component* c) { return c->destroyed_ || freed(*c->owner_); });
    std::erase_if(buildQueue_, [&](GameObject* o) { return o->markedForDestroy_; });
    for (auto& o : objects_) {
        if (freed(*o)) {
            for (auto& c : o->components_) c->life_->ptr = nullptr;
            o->life_->ptr = nullptr;
            if (o->parent_ && !freed(*o->parent_)) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
            }
        } else {
            auto& comps = o->components_;
            for (auto& c : comps)
                if (gone(c.get())) c->life_->ptr = nullptr;
            std::erase_if(comps, [&](const std::unique_ptr<Component>& c) { return gone(c.get()); });
        }
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return freed(*o); });
    for (auto& o : objects_) o->keepForNextSweep_ = false;
}

void World::EndOfFrame() {
    for (auto& d : delayedDestroys_) {
        if (d.due <= time_.time + 1e-9) {
            auto l = d.target.lock();
            if (l && l->ptr) Destroy(static_cast<GameObject*>(l->ptr));
            d.due = -1;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
    if (sweepNeeded_) Sweep();
    ProgressLoads();
    std::vector<std::function<void()>> events;
    events.swap(mainThreadQueue_);
    for (auto& e : events) e();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
    if (sweepNeeded_) Sweep();
    if (services_.profile) services_.profile->EndFrame();
}

}  // namespace ft
