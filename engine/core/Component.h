#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider3D;
class Collider2D;
class Collision;
class Collision2D;

// The moments at which the engine calls a component.
enum class Moment : uint8_t {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    OnTriggerEnter,
    OnTriggerStay,
    OnTriggerExit,
    OnTriggerEnter2D,
    OnTriggerStay2D,
    OnTriggerExit2D,
    OnCollisionEnter,
    OnCollisionStay,
    OnCollisionExit,
    OnCollisionEnter2D,
    OnCollisionStay2D,
    OnCollisionExit2D,
    OnBecameVisible,
    OnBecameInvisible,
};
using MomentMask = uint32_t;
constexpr MomentMask MaskOf(Moment moment) { return MomentMask{1} << static_cast<unsigned>(moment); }

// The per-frame moments the world keeps a dispatch list for.
enum class FrameList : uint8_t { Start, FixedUpdate, Update, LateUpdate, Count };

class Component;

// Calls one per-frame moment on the entries [begin, end) of a dispatch list, all of one class.
// The moments may add components to the list (which can move its storage) or remove some (their
// entries turn null), so the list is read afresh for every entry, and `cursor` tells the world
// which entry is being called.
using MomentRun = void (*)(std::vector<Component*>& entries, std::size_t begin, std::size_t end, std::size_t& cursor);

// How the world calls the components of one class: the moments the class overrides and, for each
// per-frame list, a loop over a run of its components that calls the moment without a virtual
// call, so that a short Update compiles into the loop itself.
struct MomentTable {
    MomentMask mask = 0;
    std::array<MomentRun, static_cast<std::size_t>(FrameList::Count)> runs{};
};

// Every component class's table gets a number on first use, so that a component keeps two bytes
// instead of a pointer; number 0 is the table of a class with no moments. The numbered tables
// are a plain zero-initialised array, so they can be read from anywhere at any time, and only
// the first of its pages is ever touched.
namespace detail {
inline constexpr MomentTable kNoMomentTable{};
inline const MomentTable* momentTables[UINT16_MAX + 1];
}  // namespace detail
uint16_t RegisterMomentTable(const MomentTable& table);
inline const MomentTable& MomentTableAt(uint16_t index) {
    return index == 0 ? detail::kNoMomentTable : *detail::momentTables[index];
}

class Component : public Object {
public:
    GameObject* gameObject() const;  // defined with Transform, which holds it
    Transform* transform() const { return transform_; }

    const std::string& name() const override;
    void name(std::string_view value) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // The moments this component's class overrides; the world calls only those.
    MomentMask Moments() const { return MomentTableAt(moments_).mask; }
    bool HasMoment(Moment moment) const { return (Moments() & MaskOf(moment)) != 0; }

    // What this component's settings lack (a reference that must be set, a rate that must be
    // positive), as sentences; `quorvel validate` shows them before a scene runs.
    virtual void CollectWarnings(std::vector<std::string>& /*warnings*/) const {}
    // Settings that cannot work as written (a loop the component would otherwise walk for ever),
    // as sentences: `quorvel validate` refuses the file. At run time the component still guards
    // against them.
    virtual void CollectErrors(std::vector<std::string>& /*errors*/) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider3D* /*other*/) {}
    virtual void OnTriggerStay(Collider3D* /*other*/) {}
    virtual void OnTriggerExit(Collider3D* /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // Solid (non-trigger) contacts, with the other collider and the contact points.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    ~Component() override = default;

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;

    // A component is in the Start list until it starts and in the per-frame lists only after,
    // so the Start list and the fixed-update list share one index slot.
    static constexpr std::size_t IndexSlot(FrameList list) {
        return list == FrameList::Start ? 0 : static_cast<std::size_t>(list) - 1;
    }

    // The fields are packed so that a component with a float of its own takes 48 bytes: they
    // start in the padding at the end of Object's fields, and a derived class's first float goes
    // in the padding at the end of these. A frame over many components costs what they take.
    bool enabled_ : 1 = true;  // only behaviours can be switched off
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool running_ : 1 = false;  // OnEnable has been sent and OnDisable has not since
    bool destroySent_ : 1 = false;
    uint16_t moments_ = 0;  // the class's number (MomentTableAt)
    // The pass of a frame list in which this component was last taken out of that list after its
    // call (or called as a late entry). Only one list is walked at a time and pass numbers are
    // unique, so one stamp serves every list.
    uint32_t lastPass_ = 0;
    // The object's transform, which also knows the object: one hop to either.
    Transform* transform_ = nullptr;
    std::array<int32_t, static_cast<size_t>(FrameList::Count) - 1> listIndex_{-1, -1, -1};
};

namespace detail {
// A class overrides a moment when taking the member's address names a class other than
// Component. Where the address cannot be taken (private or overloaded), assume it does.
#define ENGINE_MOMENT_DETECTOR(moment)                                                  \
    template <typename T>                                                               \
    constexpr bool Overrides_##moment() {                                               \
        if constexpr (requires { &T::moment; })                                         \
            return !std::is_same_v<decltype(&T::moment), decltype(&Component::moment)>; \
        else                                                                            \
            return true;                                                                \
    }
ENGINE_MOMENT_DETECTOR(Awake)
ENGINE_MOMENT_DETECTOR(OnEnable)
ENGINE_MOMENT_DETECTOR(Start)
ENGINE_MOMENT_DETECTOR(FixedUpdate)
ENGINE_MOMENT_DETECTOR(Update)
ENGINE_MOMENT_DETECTOR(LateUpdate)
ENGINE_MOMENT_DETECTOR(OnDisable)
ENGINE_MOMENT_DETECTOR(OnDestroy)
ENGINE_MOMENT_DETECTOR(OnTriggerEnter)
ENGINE_MOMENT_DETECTOR(OnTriggerStay)
ENGINE_MOMENT_DETECTOR(OnTriggerExit)
ENGINE_MOMENT_DETECTOR(OnTriggerEnter2D)
ENGINE_MOMENT_DETECTOR(OnTriggerStay2D)
ENGINE_MOMENT_DETECTOR(OnTriggerExit2D)
ENGINE_MOMENT_DETECTOR(OnCollisionEnter)
ENGINE_MOMENT_DETECTOR(OnCollisionStay)
ENGINE_MOMENT_DETECTOR(OnCollisionExit)
ENGINE_MOMENT_DETECTOR(OnCollisionEnter2D)
ENGINE_MOMENT_DETECTOR(OnCollisionStay2D)
ENGINE_MOMENT_DETECTOR(OnCollisionExit2D)
ENGINE_MOMENT_DETECTOR(OnBecameVisible)
ENGINE_MOMENT_DETECTOR(OnBecameInvisible)
#undef ENGINE_MOMENT_DETECTOR
}  // namespace detail

template <typename T>
constexpr MomentMask MomentsOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using enum Moment;
    MomentMask mask = 0;
    auto add = [&mask](bool overridden, Moment moment) {
        if (overridden) mask |= MaskOf(moment);
    };
    add(detail::Overrides_Awake<T>(), Awake);
    add(detail::Overrides_OnEnable<T>(), OnEnable);
    add(detail::Overrides_Start<T>(), Start);
    add(detail::Overrides_FixedUpdate<T>(), FixedUpdate);
    add(detail::Overrides_Update<T>(), Update);
    add(detail::Overrides_LateUpdate<T>(), LateUpdate);
    add(detail::Overrides_OnDisable<T>(), OnDisable);
    add(detail::Overrides_OnDestroy<T>(), OnDestroy);
    add(detail::Overrides_OnTriggerEnter<T>(), OnTriggerEnter);
    add(detail::Overrides_OnTriggerStay<T>(), OnTriggerStay);
    add(detail::Overrides_OnTriggerExit<T>(), OnTriggerExit);
    add(detail::Overrides_OnTriggerEnter2D<T>(), OnTriggerEnter2D);
    add(detail::Overrides_OnTriggerStay2D<T>(), OnTriggerStay2D);
    add(detail::Overrides_OnTriggerExit2D<T>(), OnTriggerExit2D);
    add(detail::Overrides_OnCollisionEnter<T>(), OnCollisionEnter);
    add(detail::Overrides_OnCollisionStay<T>(), OnCollisionStay);
    add(detail::Overrides_OnCollisionExit<T>(), OnCollisionExit);
    add(detail::Overrides_OnCollisionEnter2D<T>(), OnCollisionEnter2D);
    add(detail::Overrides_OnCollisionStay2D<T>(), OnCollisionStay2D);
    add(detail::Overrides_OnCollisionExit2D<T>(), OnCollisionExit2D);
    add(detail::Overrides_OnBecameVisible<T>(), OnBecameVisible);
    add(detail::Overrides_OnBecameInvisible<T>(), OnBecameInvisible);
    return mask;
}

namespace detail {
// The run of one class: a qualified call names the class's own override, so the compiler calls
// it directly and can inline it. Where the override cannot be named from here (it is private, or
// hidden by an overload), the loop makes the virtual call instead.
template <typename T, FrameList list>
void CallRun(std::vector<Component*>& entries, std::size_t begin, std::size_t end, std::size_t& cursor) {
    for (std::size_t i = begin; i < end; ++i) {
        cursor = i;
        Component* component = entries[i];
        if (!component) continue;
        T* self = static_cast<T*>(component);
        if constexpr (list == FrameList::FixedUpdate) {
            if constexpr (requires(T * p) { p->T::FixedUpdate(); })
                self->T::FixedUpdate();
            else
                component->FixedUpdate();
        } else if constexpr (list == FrameList::Update) {
            if constexpr (requires(T * p) { p->T::Update(); })
                self->T::Update();
            else
                component->Update();
        } else if constexpr (list == FrameList::LateUpdate) {
            if constexpr (requires(T * p) { p->T::LateUpdate(); })
                self->T::LateUpdate();
            else
                component->LateUpdate();
        }
    }
}

template <typename T>
constexpr MomentTable MakeMomentTable() {
    MomentTable table;
    table.mask = MomentsOf<T>();
    if (table.mask & MaskOf(Moment::FixedUpdate))
        table.runs[static_cast<std::size_t>(FrameList::FixedUpdate)] = &CallRun<T, FrameList::FixedUpdate>;
    if (table.mask & MaskOf(Moment::Update))
        table.runs[static_cast<std::size_t>(FrameList::Update)] = &CallRun<T, FrameList::Update>;
    if (table.mask & MaskOf(Moment::LateUpdate))
        table.runs[static_cast<std::size_t>(FrameList::LateUpdate)] = &CallRun<T, FrameList::LateUpdate>;
    return table;
}
}  // namespace detail

// One table per component class, made at compile time.
template <typename T>
inline constexpr MomentTable kMomentTableOf = detail::MakeMomentTable<T>();

template <typename T>
uint16_t MomentTableIndexOf() {
    static const uint16_t index = RegisterMomentTable(kMomentTableOf<T>);
    return index;
}

}  // namespace engine

#include "engine/core/GameObject.h"
