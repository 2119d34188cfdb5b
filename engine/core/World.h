#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class GameObject;
class Transform;

// Owns every scene object and runs the frame loop. One world is current at a time (the newest
// one alive); the static helpers of Object, GameObject and Time act on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return current_; }

    // One frame: Start, fixed steps, Update, LateUpdate, visibility, render, end-of-frame work.
    void Tick(float frameTime);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* CreateScene(std::string_view name);
    // The scene that survives scene loads; made on first use.
    Scene* dontDestroyOnLoadScene();
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Destroys the scene's objects at once and forgets the scene.
    void UnloadScene(Scene* scene);

    // Systems may be added at any time, even from inside a moment (a component that needs its
    // service makes it on first use); the frame loop walks them by index.
    void AddSystem(std::unique_ptr<WorldSystem> system);
    // The world's system of type T, or nullptr.
    template <typename T>
    T* GetSystem() const {
        for (const auto& system : systems_)
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        return nullptr;
    }
    // The world's system of type T, made on first use: by `T::MakeSystem(world)` where T has one
    // (an interface that picks its implementation, a system that needs another added before it),
    // else by T's default constructor. This is the one way code reaches a world service.
    template <typename T>
    T& GetOrAddSystem() {
        if (T* found = GetSystem<T>()) return *found;
        std::unique_ptr<T> made;
        if constexpr (requires(World & world) { T::MakeSystem(world); })
            made = T::MakeSystem(*this);
        else
            made = std::make_unique<T>();
        T& system = *made;
        AddSystem(std::move(made));
        return system;
    }
    // The current world's system of type T, or nullptr when there is no world or no such system
    // (for code that may run while a world goes away).
    template <typename T>
    static T* FindSystem() {
        World* world = CurrentOrNull();
        return world ? world->GetSystem<T>() : nullptr;
    }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void dataFolder(std::filesystem::path value) { dataFolder_ = std::move(value); }

    GameObject* CreateGameObject(std::string_view name, Scene* scene = nullptr);
    // Loaders and copies build whole hierarchies before anything wakes: a suspended object is
    // inactive, whatever its own flag, until Resume wakes its subtree (parents first).
    GameObject* CreateSuspendedGameObject(std::string_view name, Scene* scene = nullptr);
    void Resume(GameObject* root);
    // Takes ownership of an object that lives outside the scenes (a data asset, a mesh...); it
    // stays until destroyed or until the world goes.
    Object* AdoptObject(std::unique_ptr<Object> object);
    template <typename T, typename... Args>
    T* CreateObject(Args&&... args) {
        return static_cast<T*>(AdoptObject(std::unique_ptr<Object>(new T(std::forward<Args>(args)...))));
    }
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);

    // The components a per-frame list holds (its entries less its holes).
    std::size_t FrameListSize(FrameList list) const;

    // Checks every invariant that the frame lists, their runs and holes, the object hierarchy and
    // the transform storage rely on (listed in World.cpp, "Validation"), and stops at the first
    // broken one through ENGINE_ASSERT with a message naming the invariant and the object. Call it
    // between frames, never from inside a moment; it changes nothing.
    // Compiled in where QUORVEL_WORLD_VALIDATION is defined: the CMake option of that name, on by
    // default wherever the tests are built (the default and asan presets) and off in release,
    // where Validate is an empty inline function. The test context runs it after every frame;
    // Tick itself never does.
#if defined(QUORVEL_WORLD_VALIDATION)
    void Validate() const;
#else
    void Validate() const {}
#endif

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    // Tests break the structures through it on purpose, to show that Validate catches them.
    friend struct WorldTestAccess;

    // The components of one list in the order they joined it: the Start list, or the components of
    // one class in a per-frame list, which that class's loop calls in one go.
    struct DispatchList {
        std::vector<Component*> entries;  // nullptr marks a removed entry until compaction
        MomentRun call = nullptr;         // the class's loop; none for the Start list
        std::size_t firstHole = SIZE_MAX;
        std::size_t holes = 0;
        int iterating = 0;              // the Start list only
        std::size_t cursor = SIZE_MAX;  // the entry being called, once `pass` is the list's open pass
        std::size_t passed = 0;         // during a pass: the entries below it have been handled
        uint32_t pass = 0;              // the pass that last called an entry here
    };
    // A per-frame list: one dispatch list per class, in the order the classes first joined it.
    // A pointer each, so that a class joining during a pass never moves the list being called.
    struct ClassLists {
        std::vector<std::unique_ptr<DispatchList>> classes;
        std::vector<uint16_t> classOf;  // by moment table number: 1 + index into classes, 0 for none
        int iterating = 0;
        uint32_t pass = 0;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double dueTime;
    };

    static constexpr std::size_t Index(FrameList list) { return static_cast<std::size_t>(list); }

    void AttachComponent(GameObject* object, Component* component, uint16_t momentTable);
    void SetComponentEnabled(Component* component, bool enabled);
    void SetObjectActive(GameObject* object, bool active);
    // Recomputes activeInHierarchy below `root` (after SetActive or SetParent) and sends the
    // activation moments to everything whose state changed.
    void RefreshActivation(GameObject* root);
    void Activate(Component* component);
    void Deactivate(Component* component);

    void AddToList(FrameList list, Component* component);
    void RemoveFromList(FrameList list, Component* component);
    static void Compact(DispatchList& list, FrameList which);
    // The dispatch list that holds (or would hold) the component in `which`, or nullptr for a
    // per-frame list its class has not joined.
    const DispatchList* ListOf(FrameList which, const Component* component) const;
    void Dispatch(FrameList list);

#if defined(QUORVEL_WORLD_VALIDATION)
    struct Reached;  // what the walk over the scenes found (World.cpp)
    void ValidateScenes() const;
    void ValidateObject(GameObject* object, const Scene* scene, Transform* parent, Reached& reached) const;
    static void ValidateSiblings(const SiblingList& siblings, const std::string& whose);
    void ValidateComponent(const GameObject* object, Component* component, const Reached& reached) const;
    void ValidateList(FrameList which, const Reached& reached) const;
    void ValidateEntries(const DispatchList& list, FrameList which, const Reached& reached) const;
    void ValidateNothingLost(const Reached& reached) const;
    static void ValidateTransformStorage(const Reached& reached);
#endif

    void RunStarts();
    void RunFixedSteps();
    void DestroyQueued();
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Retire(Object* object);
    void Free(Object* object);
    void FreeGraveyard();

    struct CallScope {
        explicit CallScope(World& world) : world(world) { ++world.callDepth_; }
        ~CallScope() { --world.callDepth_; }
        World& world;
    };

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    TimeState time_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyOnLoadScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::filesystem::path dataFolder_;

    DispatchList startList_;
    // By FrameList; the slot of Start is unused (the Start list is one list in creation order).
    ClassLists frameLists_[static_cast<std::size_t>(FrameList::Count)];
    uint32_t passCounter_ = 0;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // Objects torn down while a moment was running: their memory is released once no moment is.
    std::vector<Object*> graveyard_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::vector<Object*> ownedObjects_;
    int callDepth_ = 0;
    // Reusable buffers for walks over hierarchies, one per nesting level of such walks. A deque,
    // so that a deeper walk adding its buffer never moves the buffers of the walks around it.
    std::deque<std::vector<Ref<GameObject>>> scratch_;
    std::size_t scratchDepth_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine
