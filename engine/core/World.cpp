#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/AttachmentCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#if defined(QUORVEL_WORLD_VALIDATION)
#include <fmt/format.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/ObjectRegistry.h"
#include "engine/core/TransformStorage.h"
#include "engine/core/TypeName.h"
#endif

namespace engine {
namespace {

constexpr MomentMask kFrameMoments =
    MaskOf(Moment::Start) | MaskOf(Moment::FixedUpdate) | MaskOf(Moment::Update) | MaskOf(Moment::LateUpdate);

// An OnDestroy that destroys something else, whose OnDestroy does the same, ... is cut off here.
constexpr int kMaxDestroyRounds = 64;

uint64_t attachmentCount = 0;

}  // namespace

uint64_t AttachmentCount() { return attachmentCount; }

// A buffer of object handles borrowed from the world for one walk over a hierarchy; nested
// walks (a moment that activates another hierarchy) borrow the next buffer.
class ScratchHandles {
public:
    explicit ScratchHandles(std::deque<std::vector<Ref<GameObject>>>& pool, std::size_t& depth) : depth_(depth) {
        if (pool.size() <= depth_) pool.resize(depth_ + 1);
        list_ = &pool[depth_++];
        list_->clear();
    }
    ~ScratchHandles() {
        list_->clear();
        --depth_;
    }
    std::vector<Ref<GameObject>>& operator*() { return *list_; }
    std::vector<Ref<GameObject>>* operator->() { return list_; }

private:
    std::vector<Ref<GameObject>>* list_;
    std::size_t& depth_;
};

World::World() : previous_(current_) {
    current_ = this;
    Time::current_ = &time_;
    activeScene_ = CreateScene("Untitled");
}

World::~World() {
    shuttingDown_ = true;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnWorldShutdown();
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    for (auto it = ownedObjects_.rbegin(); it != ownedObjects_.rend(); ++it) {
        (*it)->destroyed_ = true;
        delete *it;
    }
    ownedObjects_.clear();
    FreeGraveyard();
    while (!systems_.empty()) systems_.pop_back();
    current_ = previous_;
    Time::current_ = previous_ ? &previous_->time_ : nullptr;
}

World& World::Current() {
    ENGINE_ASSERT(current_ != nullptr, "no engine World exists: create one before using scene objects");
    return *current_;
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void World::Tick(float frameTime) {
    TimeState& t = time_;
    // A frame time that is not a number, or not positive, counts as none; an infinite one as the cap.
    const float capped = frameTime > 0.0f ? std::min(frameTime, t.maximumDeltaTime) : 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = capped;
    t.deltaTime = capped * t.timeScale;
    // The scaled frame covers at most the fixed steps one frame may run, so that the frame clock
    // and the fixed-step clock move together even when the steps are cut.
    if (t.fixedDeltaTime > 0.0f)
        t.deltaTime = std::min(t.deltaTime, static_cast<float>(Time::kMaxFixedStepsPerFrame) * t.fixedDeltaTime);
    t.time += t.deltaTime;
    t.unscaledTime += capped;

    {
        // UI events reach components from in here: what they destroy must outlive the call.
        CallScope scope(*this);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();
    }
    RunStarts();
    RunFixedSteps();
    Dispatch(FrameList::Update);
    {
        // Animation events reach components from in here: what they destroy must outlive the call.
        CallScope scope(*this);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();
    }
    Dispatch(FrameList::LateUpdate);
    {
        // Visibility moments reach components from in here: what they destroy must outlive the call.
        CallScope scope(*this);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnVisibility();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    DestroyQueued();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    DestroyQueued();
    FreeGraveyard();
}

void World::RunStarts() {
    DispatchList& pending = startList_;
    Compact(pending, FrameList::Start);
    // Only what was waiting when the frame began starts now; anything made during these Start
    // calls starts in the next frame.
    const std::size_t waiting = pending.entries.size();
    ++pending.iterating;
    for (std::size_t i = 0; i < waiting; ++i) {
        Component* component = pending.entries[i];
        if (!component) continue;
        RemoveFromList(FrameList::Start, component);
        component->started_ = true;
        if (component->HasMoment(Moment::FixedUpdate)) AddToList(FrameList::FixedUpdate, component);
        if (component->HasMoment(Moment::Update)) AddToList(FrameList::Update, component);
        if (component->HasMoment(Moment::LateUpdate)) AddToList(FrameList::LateUpdate, component);
        if (component->HasMoment(Moment::Start)) {
            CallScope scope(*this);
            component->Start();
        }
    }
    --pending.iterating;
}

void World::RunFixedSteps() {
    TimeState& t = time_;
    if (!(t.fixedDeltaTime > 0.0f)) return;
    t.accumulator += t.deltaTime;
    // A hair of tolerance so that frames of exactly one step are not lost to rounding.
    constexpr double kTolerance = 1e-7;
    // Tick keeps the frame within the step limit; the count also holds for a clock written
    // directly, whose backlog beyond the limit is dropped rather than carried into the next frame.
    for (int32_t steps = 0; t.accumulator + kTolerance >= t.fixedDeltaTime; ++steps) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            t.accumulator = 0.0;
            break;
        }
        t.accumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        const float frameDelta = t.deltaTime;
        t.deltaTime = t.fixedDeltaTime;
        t.inFixedStep = true;
        Dispatch(FrameList::FixedUpdate);
        {
            // Trigger moments are delivered in here: what they destroy must outlive the delivery.
            CallScope scope(*this);
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
        }
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    if (t.accumulator < 0.0) t.accumulator = 0.0;
}

// A pass calls the lists of one class after another, each in the order its components joined
// it. The order between classes is not part of the frame loop's rules; calling one class's loop
// over all of its components keeps the calls direct and the loop's code hot, where one list in
// joining order would switch loops at every change of class, which is most entries in a scene
// whose classes were created interleaved.
void World::Dispatch(FrameList which) {
    ClassLists& lists = frameLists_[Index(which)];
    if (lists.iterating == 0)
        for (const auto& list : lists.classes) Compact(*list, which);
    const uint32_t pass = ++passCounter_;
    lists.pass = pass;
    ++lists.iterating;
    ++callDepth_;
    // A class's list is called over the entries it holds when its turn comes: none of them has
    // been called in this pass, since only this list calls its class. A component removed during
    // the pass after its call is stamped with the pass (RemoveFromList), so that if it comes back
    // it is not called again among the entries appended meanwhile, which are called last. A
    // class that joins during the pass is appended to the classes and reached in its turn.
    for (std::size_t c = 0; c < lists.classes.size(); ++c) {
        DispatchList& list = *lists.classes[c];
        const std::size_t initial = list.entries.size();
        list.passed = 0;
        if (initial == 0) continue;
        list.pass = pass;
        list.call(list.entries, 0, initial, list.cursor);
        list.passed = initial;
    }
    for (bool more = true; more;) {
        more = false;
        for (std::size_t c = 0; c < lists.classes.size(); ++c) {
            DispatchList& list = *lists.classes[c];
            while (list.passed < list.entries.size()) {
                const std::size_t i = list.passed++;
                Component* component = list.entries[i];
                if (!component || component->lastPass_ == pass) continue;
                component->lastPass_ = pass;
                list.pass = pass;
                list.call(list.entries, i, i + 1, list.cursor);
                more = true;  // the call may have appended to a class already passed
            }
        }
    }
    --callDepth_;
    --lists.iterating;
}

std::size_t World::FrameListSize(FrameList which) const {
    if (which == FrameList::Start) return startList_.entries.size() - startList_.holes;
    std::size_t size = 0;
    for (const auto& list : frameLists_[Index(which)].classes) size += list->entries.size() - list->holes;
    return size;
}

const World::DispatchList* World::ListOf(FrameList which, const Component* component) const {
    if (which == FrameList::Start) return &startList_;
    const ClassLists& lists = frameLists_[Index(which)];
    const uint16_t number = component->moments_;
    if (number >= lists.classOf.size() || lists.classOf[number] == 0) return nullptr;
    return lists.classes[lists.classOf[number] - 1u].get();
}

void World::AddToList(FrameList which, Component* component) {
    const std::size_t slot = Index(which);
    ENGINE_ASSERT((which == FrameList::Start) != component->started_,
                  "a component joins the Start list before it starts and the frame lists after");
    int32_t& listIndex = component->listIndex_[Component::IndexSlot(which)];
    if (listIndex >= 0) return;
    DispatchList* list = const_cast<DispatchList*>(ListOf(which, component));
    if (!list) {
        ClassLists& lists = frameLists_[slot];
        const uint16_t number = component->moments_;
        if (number >= lists.classOf.size()) lists.classOf.resize(number + 1u, 0);
        lists.classes.push_back(std::make_unique<DispatchList>());
        lists.classOf[number] = static_cast<uint16_t>(lists.classes.size());
        list = lists.classes.back().get();
        list->call = MomentTableAt(number).runs[slot];
        ENGINE_ASSERT(list->call != nullptr, "a component joins only the per-frame lists of moments it overrides");
    }
    listIndex = static_cast<int32_t>(list->entries.size());
    list->entries.push_back(component);
}

void World::RemoveFromList(FrameList which, Component* component) {
    const std::size_t slot = Index(which);
    // The Start list and the fixed-update list share a slot: only one of them can hold it.
    if ((which == FrameList::Start) == component->started_) return;
    int32_t& listIndex = component->listIndex_[Component::IndexSlot(which)];
    const int32_t index = listIndex;
    if (index < 0) return;
    auto* list = const_cast<DispatchList*>(ListOf(which, component));
    if (which != FrameList::Start) {
        const ClassLists& lists = frameLists_[slot];
        if (lists.iterating > 0 && list->pass == lists.pass && static_cast<std::size_t>(index) <= list->cursor)
            component->lastPass_ = lists.pass;
    }
    list->entries[static_cast<std::size_t>(index)] = nullptr;
    list->firstHole = std::min(list->firstHole, static_cast<std::size_t>(index));
    ++list->holes;
    listIndex = -1;
}

// Closes the holes left by removals, keeping the order of the remaining entries, once the holes
// are a quarter of the entries. A pass skips holes at the cost of a test each, while a compaction
// rewrites every entry behind the first hole and that entry's index in its component: objects
// that end every frame near the front of a list (pooled bullets, which end in the order they
// started) would otherwise cost a rewrite of the whole list each frame. Waiting for a quarter
// makes each removal cost at most four moves, and a pass at most a third more entries than it
// calls. Never during a pass over the list: the callers compact before they start one.
void World::Compact(DispatchList& list, FrameList which) {
    if (list.iterating > 0 || list.firstHole == SIZE_MAX || list.holes * 4 < list.entries.size()) return;
    const std::size_t firstHole = list.firstHole;
    std::size_t write = firstHole;
    for (std::size_t read = firstHole; read < list.entries.size(); ++read) {
        Component* component = list.entries[read];
        if (!component) continue;
        component->listIndex_[Component::IndexSlot(which)] = static_cast<int32_t>(write);
        list.entries[write++] = component;
    }
    list.entries.resize(write);
    list.firstHole = SIZE_MAX;
    list.holes = 0;
}

// ---------------------------------------------------------------------------------------------
// Activation

void World::Activate(Component* component) {
    if (!component->IsAlive()) return;
    if (!component->awoken_) {
        component->awoken_ = true;
        if (component->HasMoment(Moment::Awake)) {
            CallScope scope(*this);
            component->Awake();
        }
    }
    // Awake may have switched the component or its object off, or destroyed either.
    if (!component->IsAlive() || component->destroySent_ || !component->enabled_ || component->running_ ||
        !component->gameObject()->activeInHierarchy_)
        return;
    component->running_ = true;
    if (component->started_) {
        if (component->HasMoment(Moment::FixedUpdate)) AddToList(FrameList::FixedUpdate, component);
        if (component->HasMoment(Moment::Update)) AddToList(FrameList::Update, component);
        if (component->HasMoment(Moment::LateUpdate)) AddToList(FrameList::LateUpdate, component);
    } else if (component->Moments() & kFrameMoments) {
        AddToList(FrameList::Start, component);
    }
    if (component->HasMoment(Moment::OnEnable)) {
        CallScope scope(*this);
        component->OnEnable();
    }
}

void World::Deactivate(Component* component) {
    if (!component->running_) return;
    component->running_ = false;
    for (std::size_t list = 0; list < Index(FrameList::Count); ++list)
        RemoveFromList(static_cast<FrameList>(list), component);
    if (component->HasMoment(Moment::OnDisable)) {
        CallScope scope(*this);
        component->OnDisable();
    }
}

void World::AttachComponent(GameObject* object, Component* component, uint16_t momentTable) {
    component->transform_ = object->transform_;
    component->moments_ = momentTable;
    object->components_.push_back(component);
    ++attachmentCount;
    if (object->activeInHierarchy_) Activate(component);
}

void World::SetComponentEnabled(Component* component, bool enabled) {
    if (component->enabled_ == enabled) return;
    component->enabled_ = enabled;
    if (!component->IsAlive() || !component->gameObject()->activeInHierarchy_) return;
    if (enabled)
        Activate(component);
    else
        Deactivate(component);
}

void World::SetObjectActive(GameObject* object, bool active) {
    if (object->activeSelf_ == active) return;
    object->activeSelf_ = active;
    RefreshActivation(object);
}

void World::RefreshActivation(GameObject* root) {
    const Transform* parent = root->transform_->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    const bool state = root->activeSelf_ && parentActive && !root->destroying_ && !root->suspended_;
    if (state == root->activeInHierarchy_) return;

    // Flags first, for the whole subtree, so that every moment below sees the final state.
    ScratchHandles changed(scratch_, scratchDepth_);
    auto collect = [&](auto& self, GameObject* object) -> void {
        if (state && (!object->activeSelf_ || object->suspended_)) return;
        if (object->activeInHierarchy_ == state) return;
        object->activeInHierarchy_ = state;
        changed->push_back(Ref<GameObject>(object));
        for (Transform* child : object->transform_->children_) self(self, child->gameObject());
    };
    collect(collect, root);

    for (const Ref<GameObject>& handle : *changed) {
        GameObject* object = handle.Get();
        if (!object) continue;
        // Components added meanwhile have had their moments already; Activate and Deactivate
        // are no-ops for them.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (object->activeInHierarchy_ != state) break;
            Component* component = object->components_[i];
            if (state)
                Activate(component);
            else
                Deactivate(component);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

Scene* World::CreateScene(std::string_view name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    return scenes_.back().get();
}

Scene* World::dontDestroyOnLoadScene() {
    if (!dontDestroyOnLoadScene_) {
        dontDestroyOnLoadScene_ = CreateScene("DontDestroyOnLoad");
        dontDestroyOnLoadScene_->keepOnLoad(true);
    }
    return dontDestroyOnLoadScene_;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    while (!scene->roots_.empty()) DestroyGameObjectNow(scene->roots_.back()->gameObject());
    scene->isLoaded_ = false;
    if (activeScene_ == scene) activeScene_ = nullptr;
    if (dontDestroyOnLoadScene_ == scene) dontDestroyOnLoadScene_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it != scenes_.end()) {
        // Objects waiting in the graveyard may still point at the scene; it goes with them.
        retiredScenes_.push_back(std::move(*it));
        scenes_.erase(it);
    }
    if (callDepth_ == 0) FreeGraveyard();
    if (!activeScene_) {
        for (const auto& s : scenes_)
            if (s.get() != dontDestroyOnLoadScene_) {
                activeScene_ = s.get();
                break;
            }
    }
}

GameObject* World::CreateGameObject(std::string_view name, Scene* scene) {
    if (!scene) {
        if (!activeScene_) activeScene_ = CreateScene("Untitled");
        scene = activeScene_;
    }
    auto* object = new GameObject(name);
    auto* transform = new Transform();
    transform->owner_ = object;
    transform->transform_ = transform;
    object->transform_ = transform;
    object->components_.push_back(transform);
    object->scene_ = scene;
    object->activeInHierarchy_ = true;
    scene->roots_.Append(*transform);
    return object;
}

GameObject* World::CreateSuspendedGameObject(std::string_view name, Scene* scene) {
    GameObject* object = CreateGameObject(name, scene);
    object->suspended_ = true;
    object->activeInHierarchy_ = false;
    return object;
}

void World::Resume(GameObject* root) {
    auto clear = [](auto& self, GameObject* object) -> void {
        object->suspended_ = false;
        for (Transform* child : object->transform_->children_) self(self, child->gameObject());
    };
    clear(clear, root);
    // Children were refreshed as part of the root unless the root stays inactive; then they
    // wait for the root's activation like any other child.
    RefreshActivation(root);
}

Object* World::AdoptObject(std::unique_ptr<Object> object) {
    ownedObjects_.push_back(object.release());
    return ownedObjects_.back();
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the Transform of '{}' is not allowed; destroy its game object instead", object->name());
        return;
    }
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(gameObject);
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the Transform of '{}' is not allowed; destroy its game object instead", object->name());
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(component);
    } else {
        auto it = std::find(ownedObjects_.begin(), ownedObjects_.end(), object);
        ENGINE_ASSERT(it != ownedObjects_.end(), "DestroyImmediate on an object the world does not own");
        ownedObjects_.erase(it);
        object->destroyed_ = true;
        object->ReleaseSlot();
        Retire(object);
    }
}

void World::DestroyQueued() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].dueTime <= time_.time) {
            if (Object* object = delayedDestroys_[i].object.GetObject()) Destroy(object);
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    for (int round = 0; !destroyQueue_.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            Log::Error("OnDestroy keeps destroying further objects; the rest waits for the next frame");
            break;
        }
        destroyBatch_.swap(destroyQueue_);
        for (const Ref<Object>& handle : destroyBatch_)
            if (Object* object = handle.GetObject()) DestroyImmediate(object);
        destroyBatch_.clear();
    }
}

void World::DestroyGameObjectNow(GameObject* root) {
    if (root->destroying_) return;
    ScratchHandles doomed(scratch_, scratchDepth_);
    auto collect = [&](auto& self, GameObject* object) -> void {
        object->destroying_ = true;
        doomed->push_back(Ref<GameObject>(object));
        for (Transform* child : object->transform_->children_) self(self, child->gameObject());
    };
    collect(collect, root);

    for (const Ref<GameObject>& handle : *doomed) handle->activeInHierarchy_ = false;
    for (const Ref<GameObject>& handle : *doomed)
        for (std::size_t i = 0; i < handle->components_.size(); ++i) Deactivate(handle->components_[i]);
    for (const Ref<GameObject>& handle : *doomed) {
        for (std::size_t i = 0; i < handle->components_.size(); ++i) {
            Component* component = handle->components_[i];
            if (component->destroySent_ || !component->IsAlive()) continue;
            component->destroySent_ = true;
            if (component->awoken_ && component->HasMoment(Moment::OnDestroy)) {
                CallScope scope(*this);
                component->OnDestroy();
            }
        }
    }

    root->transform_->Unlink();
    // Released from the live hierarchy, not the list above: moments may have added children.
    auto release = [&](auto& self, GameObject* object) -> void {
        for (Transform* child : object->transform_->children_) self(self, child->gameObject());
        for (Component* component : object->components_) {
            component->destroyed_ = true;
            component->ReleaseSlot();
        }
        object->destroyed_ = true;
        object->ReleaseSlot();
    };
    release(release, root);
    // Counted once every handle into the hierarchy reads "not live", so a cache checked against
    // the count never sees it moved while a dead object still looked alive.
    ++GameObject::destructionCount_;
    Retire(root);
}

void World::DestroyComponentNow(Component* component) {
    if (!component->IsAlive() || component->destroySent_) return;
    Deactivate(component);
    if (!component->destroySent_) {
        component->destroySent_ = true;
        if (component->awoken_ && component->HasMoment(Moment::OnDestroy)) {
            CallScope scope(*this);
            component->OnDestroy();
        }
    }
    component->destroyed_ = true;
    component->ReleaseSlot();
    Retire(component);
}

void World::Retire(Object* object) {
    graveyard_.push_back(object);
    if (callDepth_ == 0) FreeGraveyard();
}

// Memory goes only when no moment is running, so code that destroyed something (even itself)
// can return safely. Entries are freed in the order they were retired: a component retired on
// its own always comes before its object.
void World::FreeGraveyard() {
    if (callDepth_ > 0) return;
    for (std::size_t i = 0; i < graveyard_.size(); ++i) Free(graveyard_[i]);
    graveyard_.clear();
    retiredScenes_.clear();
}

void World::Free(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        auto freeTree = [&](auto& self, GameObject* node) -> void {
            for (Transform* child : node->transform_->children_) self(self, child->gameObject());
            for (Component* component : node->components_) delete component;
            node->components_.clear();
            delete node;
        };
        freeTree(freeTree, gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        GameObject* owner = component->gameObject();
        owner->components_.erase(owner->components_.find(component));
        delete component;
    } else {
        delete object;
    }
}

void World::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->gameObject();
    if (!gameObject) return;  // assets are never unloaded with a scene
    if (gameObject->transform_->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent", gameObject->name());
        return;
    }
    Scene* target = dontDestroyOnLoadScene();
    if (gameObject->scene_ == target) return;
    gameObject->transform_->Unlink();
    gameObject->transform_->SetSceneOfSubtree(target);
    target->roots_.Append(*gameObject->transform_);
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) { systems_.push_back(std::move(system)); }

#if defined(QUORVEL_WORLD_VALIDATION)
// ---------------------------------------------------------------------------------------------
// Validation
//
// Validate walks everything the frame loop keeps and stops at the first rule broken. Between
// frames (no moment running, no pass over a list open) these hold:
// - Scenes: the active scene and the scene of DontDestroyOnLoad are among the world's scenes,
//   which are all loaded; nothing waits in the graveyard, since memory goes once no moment runs.
// - Hierarchy: walking every scene's roots down the children reaches each object once; a root
//   has no parent, a child's parent is the transform that lists it, and an object belongs to the
//   scene it is reached from. Every live object of the world's scenes is reached, and every live
//   component attached to a reached object is in that object's component list.
// - Objects: alive and not being destroyed; the transform is the first component and knows its
//   object; activeInHierarchy is the own flag AND the parent's, and off while suspended. An object
//   or component marked for end-of-frame destruction is in the destroy queue.
// - Components: in one object's list, once; alive; its transform is its object's; its moment
//   table is registered. Apart from the transform (which has no moments and is never sent any),
//   a component runs (OnEnable sent, OnDisable not since) exactly when it is enabled and its
//   object is active, and it has had Awake once its object is active or it has started.
// - List membership: a component is in the Start list exactly when it runs, has not started and
//   overrides a per-frame moment, and in the FixedUpdate, Update or LateUpdate list exactly when
//   it runs, has started and overrides that moment (the Start and fixed-update lists share an
//   index slot: the started flag says whose it is). Its index points at its own entry, and each
//   entry's component keeps that entry's index; the first hole a list keeps is its first null,
//   and the count of holes it keeps is its number of nulls.
// - Class lists (the per-frame lists): every component in a class's list is of that class (its
//   moment table's loop is the list's), and the list is the one its class is known by.
// - Sibling lists (a transform's children, a scene's roots): each live entry's transform keeps
//   that entry's index; the count of holes and the first hole the list keeps are its null
//   entries' count and first; the last entry is not a hole, and holes are no more than the live
//   entries.
// - World cache: no transform whose world values are current is below a stale one, and current
//   values are, bit for bit, what the parent's and the local values give.
// - Transform storage: a live transform sits at the start of an object slot of a storage chunk
//   (its values are found from its address) and its slot is not on the free list; the free list
//   holds object slots, each once.

namespace {

constexpr const char* kListNames[] = {"Start", "FixedUpdate", "Update", "LateUpdate"};

constexpr Moment MomentOf(FrameList list) {
    return list == FrameList::FixedUpdate  ? Moment::FixedUpdate
           : list == FrameList::Update     ? Moment::Update
           : list == FrameList::LateUpdate ? Moment::LateUpdate
                                           : Moment::Start;
}

// "'Root/Child' (id -12)"; bounded, since a broken hierarchy may loop. Without the path when the
// object's transform is not a storage slot, whose values (the parent among them) are not found.
std::string Describe(const GameObject* object) {
    std::string path = object->name();
    const Transform* transform = object->transform();
    const bool placed = transform && TransformStorage::IsObjectSlot(transform);
    int depth = 0;
    for (const Transform* at = placed ? transform->parent() : nullptr; at; at = at->parent()) {
        if (++depth == 32) {
            path = ".../" + path;
            break;
        }
        path = at->gameObject()->name() + "/" + path;
    }
    return fmt::format("'{}' (id {})", path, object->GetInstanceID());
}

std::string Describe(const Component* component, const GameObject* object) {
    return ShortTypeName(DemangledName(typeid(*component))) + " on " + Describe(object);
}

std::string Broken(std::string_view rule, const std::string& subject) {
    return fmt::format("World::Validate: {}: {}", rule, subject);
}

}  // namespace

struct World::Reached {
    std::unordered_set<const GameObject*> objects;
    std::unordered_set<const Component*> components;
    std::unordered_set<const Transform*> transforms;
    std::unordered_set<const Object*> queued;  // the live objects in the destroy queue
};

void World::Validate() const {
    ENGINE_ASSERT(callDepth_ == 0 && scratchDepth_ == 0,
                  "World::Validate: runs between frames, never from inside a moment or a hierarchy walk");
    ENGINE_ASSERT(graveyard_.empty() && retiredScenes_.empty(),
                  Broken("what was destroyed inside a moment is freed once no moment runs",
                         fmt::format("{} objects and {} scenes wait", graveyard_.size(), retiredScenes_.size())));
    ValidateScenes();
    Reached reached;
    for (const Ref<Object>& handle : destroyQueue_)
        if (const Object* object = handle.GetObject()) reached.queued.insert(object);
    for (const auto& scene : scenes_) {
        for (Transform* root : scene->roots_) ValidateObject(root->owner_, scene.get(), nullptr, reached);
        ValidateSiblings(scene->roots_, "roots of scene '" + scene->name() + "'");
    }
    for (std::size_t list = 0; list < Index(FrameList::Count); ++list)
        ValidateList(static_cast<FrameList>(list), reached);
    ValidateNothingLost(reached);
    ValidateTransformStorage(reached);
}

void World::ValidateScenes() const {
    const auto ours = [this](const Scene* scene) {
        return std::any_of(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    };
    ENGINE_ASSERT(!activeScene_ || ours(activeScene_),
                  Broken("the active scene is one of the world's scenes", "'" + activeScene_->name() + "'"));
    ENGINE_ASSERT(!dontDestroyOnLoadScene_ || (ours(dontDestroyOnLoadScene_) && dontDestroyOnLoadScene_->keepOnLoad()),
                  Broken("the scene of DontDestroyOnLoad is one of the world's scenes and survives loads",
                         "'" + dontDestroyOnLoadScene_->name() + "'"));
    for (const auto& scene : scenes_)
        ENGINE_ASSERT(scene->isLoaded_, Broken("every scene the world keeps is loaded", "'" + scene->name() + "'"));
}

void World::ValidateObject(GameObject* object, const Scene* scene, Transform* parent, Reached& reached) const {
    ENGINE_ASSERT(
        reached.objects.insert(object).second,
        Broken("the scenes' roots and children reach each object once (not listed twice, no cycle)", Describe(object)));
    ENGINE_ASSERT(object->IsAlive() && !object->destroying_,
                  Broken("an object in a scene is alive and not being destroyed", Describe(object)));
    Transform* transform = object->transform_;
    ENGINE_ASSERT(transform && TransformStorage::IsObjectSlot(transform),
                  Broken("an object's transform sits at the start of a transform storage slot", Describe(object)));
    ENGINE_ASSERT(transform->owner_ == object, Broken("an object's transform knows the object", Describe(object)));
    ENGINE_ASSERT(transform->parent() == parent,
                  Broken(parent ? "a child's parent is the transform that lists it as a child" : "a root has no parent",
                         Describe(object)));
    ENGINE_ASSERT(object->scene_ == scene,
                  Broken("an object belongs to the scene whose roots it is reached from", Describe(object)));
    const bool stale = transform->positionData().worldStale;
    ENGINE_ASSERT(stale || !parent || !parent->positionData().worldStale,
                  Broken("a transform below one whose world values are stale is stale too", Describe(object)));
    ENGINE_ASSERT(
        stale || transform->WorldCacheHolds(),
        Broken("a transform's current world values are what its parent's and its local values give", Describe(object)));
    const bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
    ENGINE_ASSERT(
        object->activeInHierarchy_ == (object->activeSelf_ && parentActive && !object->suspended_),
        Broken("activeInHierarchy is the own active flag AND the parent's, and off while suspended", Describe(object)));
    ENGINE_ASSERT(!object->destroyQueued_ || reached.queued.count(object),
                  Broken("an object marked for end-of-frame destruction is in the destroy queue", Describe(object)));
    ENGINE_ASSERT(!object->components_.empty() && object->components_[0] == transform,
                  Broken("the transform is an object's first component", Describe(object)));
    reached.transforms.insert(transform);
    for (Component* component : object->components_) {
        ENGINE_ASSERT(reached.components.insert(component).second,
                      Broken("a component is in one object's component list, once", Describe(component, object)));
        ValidateComponent(object, component, reached);
    }
    for (Transform* child : transform->children_) ValidateObject(child->owner_, scene, transform, reached);
    ValidateSiblings(transform->children_, "children of " + Describe(object));
}

void World::ValidateSiblings(const SiblingList& siblings, const std::string& whose) {
    const std::vector<Transform*>& entries = siblings.entries_;
    std::size_t holes = 0;
    std::size_t firstHole = SiblingList::kNoHole;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) {
            ++holes;
            firstHole = std::min(firstHole, i);
            continue;
        }
        ENGINE_ASSERT(entries[i]->siblingIndex_ == i,
                      Broken(fmt::format("a sibling list's entry {} keeps that index (it keeps {})", i,
                                         entries[i]->siblingIndex_),
                             whose + ", entry " + Describe(entries[i]->owner_)));
    }
    ENGINE_ASSERT(
        siblings.holes_ == holes && siblings.firstHole_ == firstHole,
        Broken("a sibling list counts its holes and keeps the first",
               fmt::format("{}: keeps {} from {}, has {} from {}", whose, siblings.holes_,
                           siblings.firstHole_ == SiblingList::kNoHole ? "none" : std::to_string(siblings.firstHole_),
                           holes, firstHole == SiblingList::kNoHole ? "none" : std::to_string(firstHole))));
    ENGINE_ASSERT(entries.empty() || entries.back(), Broken("a sibling list's last entry is not a hole", whose));
    ENGINE_ASSERT(holes <= entries.size() - holes,
                  Broken("a sibling list has no more holes than live entries",
                         fmt::format("{}: {} holes, {} live", whose, holes, entries.size() - holes)));
}

void World::ValidateComponent(const GameObject* object, Component* component, const Reached& reached) const {
    ENGINE_ASSERT(component->IsAlive() && !component->destroySent_,
                  Broken("a component of a live object is alive", Describe(component, object)));
    ENGINE_ASSERT(component->transform_ == object->transform_,
                  Broken("a component's transform is its object's", Describe(component, object)));
    ENGINE_ASSERT(component->moments_ == 0 || detail::momentTables[component->moments_] != nullptr,
                  Broken("a component's moment table is registered", Describe(component, object)));
    ENGINE_ASSERT(
        !component->destroyQueued_ || reached.queued.count(component),
        Broken("a component marked for end-of-frame destruction is in the destroy queue", Describe(component, object)));
    if (component != object->transform_) {
        ENGINE_ASSERT(component->running_ == (component->enabled_ && object->activeInHierarchy_),
                      Broken("a component runs (OnEnable sent, OnDisable not since) exactly when it is enabled and "
                             "its object is active",
                             Describe(component, object)));
        ENGINE_ASSERT(component->awoken_ || !(object->activeInHierarchy_ || component->started_),
                      Broken("a component has had Awake once its object is active or it has started",
                             Describe(component, object)));
    }
    for (std::size_t list = 0; list < Index(FrameList::Count); ++list) {
        const auto which = static_cast<FrameList>(list);
        const bool isStart = which == FrameList::Start;
        const int32_t index = component->listIndex_[Component::IndexSlot(which)];
        const bool listed = isStart != component->started_ && index >= 0;
        const bool belongs =
            component->running_ && (isStart ? !component->started_ && (component->Moments() & kFrameMoments) != 0
                                            : component->started_ && component->HasMoment(MomentOf(which)));
        ENGINE_ASSERT(listed == belongs,
                      Broken(fmt::format("{} list: a component is in it exactly when it runs, {} (it is {}in it)",
                                         kListNames[list],
                                         isStart ? "has not started and overrides a per-frame moment"
                                                 : "has started and overrides that moment",
                                         listed ? "" : "not "),
                             Describe(component, object)));
        if (!listed) continue;
        const DispatchList* holder = ListOf(which, component);
        ENGINE_ASSERT(holder != nullptr,
                      Broken(fmt::format("{} list: a listed component's class has a list in it", kListNames[list]),
                             Describe(component, object)));
        const std::vector<Component*>& entries = holder->entries;
        ENGINE_ASSERT(
            static_cast<std::size_t>(index) < entries.size() && entries[static_cast<std::size_t>(index)] == component,
            Broken(fmt::format("{} list: a component's index ({}) points at its own entry", kListNames[list], index),
                   Describe(component, object)));
    }
}

void World::ValidateList(FrameList which, const Reached& reached) const {
    const std::size_t slot = Index(which);
    const char* name = kListNames[slot];
    if (which == FrameList::Start) {
        ENGINE_ASSERT(startList_.iterating == 0, Broken("no pass over a list is open between frames", "Start list"));
        ValidateEntries(startList_, which, reached);
        return;
    }
    const ClassLists& lists = frameLists_[slot];
    ENGINE_ASSERT(lists.iterating == 0,
                  Broken("no pass over a list is open between frames", std::string(name) + " list"));
    for (std::size_t c = 0; c < lists.classes.size(); ++c) {
        const DispatchList& list = *lists.classes[c];
        ENGINE_ASSERT(list.call != nullptr, Broken("every class list of a per-frame list has its class's loop",
                                                   fmt::format("{} list", name)));
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
            const Component* component = list.entries[i];
            ENGINE_ASSERT(!component || (MomentTableAt(component->moments_).runs[slot] == list.call &&
                                         ListOf(which, component) == &list),
                          Broken(fmt::format("{} list: every component in a class's list is of that class (class "
                                             "list {}, entry {})",
                                             name, c, i),
                                 Describe(component, component->gameObject())));
        }
        ValidateEntries(list, which, reached);
    }
}

void World::ValidateEntries(const DispatchList& list, FrameList which, const Reached& reached) const {
    const char* name = kListNames[Index(which)];
    std::size_t firstNull = SIZE_MAX;
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const Component* component = list.entries[i];
        if (!component) {
            firstNull = std::min(firstNull, i);
            ++nulls;
            continue;
        }
        ENGINE_ASSERT(reached.components.count(component),
                      Broken(fmt::format("{} list: entry {} is a live component of one of the world's scenes", name, i),
                             fmt::format("component at {}", static_cast<const void*>(component))));
        ENGINE_ASSERT(
            component->started_ != (which == FrameList::Start),
            Broken("a component waits in the Start list until it starts, and is in the per-frame lists only "
                   "after",
                   fmt::format("{} list entry {}: {}", name, i, Describe(component, component->gameObject()))));
        ENGINE_ASSERT(component->listIndex_[Component::IndexSlot(which)] == static_cast<int32_t>(i),
                      Broken(fmt::format("{} list: entry {}'s component keeps that index (not listed twice)", name, i),
                             Describe(component, component->gameObject())));
    }
    ENGINE_ASSERT(list.firstHole == firstNull,
                  Broken("the first hole a list keeps is its first null entry",
                         fmt::format("{} list: keeps {}, first null at {}", name,
                                     list.firstHole == SIZE_MAX ? "none" : std::to_string(list.firstHole),
                                     firstNull == SIZE_MAX ? "none" : std::to_string(firstNull))));
    ENGINE_ASSERT(list.holes == nulls, Broken("a list counts its holes",
                                              fmt::format("{} list: counts {}, has {}", name, list.holes, nulls)));
}

void World::ValidateNothingLost(const Reached& reached) const {
    std::unordered_set<const Scene*> ours;
    for (const auto& scene : scenes_) ours.insert(scene.get());
    ObjectRegistry::ForEachLive([&](Object* live) {
        if (const auto* object = dynamic_cast<const GameObject*>(live)) {
            ENGINE_ASSERT(!ours.count(object->scene_) || reached.objects.count(object),
                          Broken("every live object of the world's scenes is reached from a scene's roots (its "
                                 "parent, or its scene, lists it)",
                                 Describe(object)));
        } else if (const auto* component = dynamic_cast<const Component*>(live)) {
            // Only components attached to a reached object: detached ones (a loader's scratch copy,
            // a registry's sample) have no transform, and another world's are not ours to judge.
            ENGINE_ASSERT(!reached.transforms.count(component->transform_) || reached.components.count(component),
                          Broken("every live component attached to an object is in the object's component list",
                                 Describe(component, component->gameObject())));
        }
    });
}

void World::ValidateTransformStorage(const Reached& reached) {
    const std::vector<const void*> free = TransformStorage::FreeSlots();
    for (std::size_t i = 0; i < free.size(); ++i) {
        ENGINE_ASSERT(TransformStorage::IsObjectSlot(free[i]),
                      Broken("the transform storage's free list holds object slots of its chunks",
                             fmt::format("slot {}", free[i])));
        ENGINE_ASSERT(i == 0 || free[i] != free[i - 1], Broken("the transform storage's free list holds each slot once",
                                                               fmt::format("slot {}", free[i])));
    }
    for (const Transform* transform : reached.transforms)
        ENGINE_ASSERT(!std::binary_search(free.begin(), free.end(), static_cast<const void*>(transform), std::less<>()),
                      Broken("the slot of a live transform is not on the transform storage's free list",
                             Describe(transform->gameObject())));
}
#endif

}  // namespace engine
