#pragma once

// Contact pairs: which colliders touch, as triggers or as solids, and the enter/stay/exit
// moments that follow. The 2D and the 3D physics worlds both keep their pair books here; each
// world only tells this tracker which of its colliders touch after a step (with the contact
// points of solid pairs), and which collider leaves. Trigger pairs and solid pairs are kept in
// one list and follow the same rules below; they differ only in the moments they send.
//
// What it assumes
// - A collider is a Component with a process-unique instance id. The world reports a trigger
//   pair only when IsTriggerPair() holds for it, a solid pair only when IsSolidPair() holds and
//   HearsSolid() says someone on either object listens, and in both cases the two colliders'
//   layers collide; its library decides what touches (shapes overlap, a contact point at or
//   below zero distance).
// - Every collider that leaves the world (its component disabled, its object deactivated or
//   destroyed, or the world going away) is announced through EndPairsOf() while its component is
//   still valid; the tracker keeps plain pointers to colliders and relies on that.
// - Each step the world calls BeginStep(), Touching() for every touching trigger pair and
//   TouchingSolid() for every contact point of a touching solid pair it finds (in any order,
//   repeats allowed), then DeliverStep(). Moments may add, disable or destroy anything, the two
//   colliders of the pair being delivered included.
//
// The algorithm
// - Pairs are ordered by (smaller instance id, larger id, trigger before solid), and within a
//   pair the collider with the smaller id is side A. DeliverStep() sorts this step's touching
//   pairs, drops repeats (gathering a solid pair's contact points), and walks them beside the
//   last step's pairs (both sorted) in one merge: a pair only in the old list is an Exit, only in
//   the new one an Enter, in both a Stay. That gives every pair exactly one moment per step, in
//   pair order, trigger and solid moments interleaved by that order; for each pair side A's
//   object hears it first, then side B's, each with the other collider. Two colliders whose
//   pair changes kind in a step (a trigger turned solid or back) get the old kind's exit, then
//   the new kind's enter.
// - Contact points: the world keeps the step's reported points in a list of its own and passes
//   each point's index to TouchingSolid(), its normal pointing towards the first collider named.
//   Once the pairs are sorted, the world's `arrange` gets every point's index in pair order and
//   whether its normal must turn to point towards side A; it lays the points out in that order,
//   once as side A sees them and once as side B does, so that each solid moment's contacts are
//   one range of a list the world keeps until its next step. `callSolid` gets that range.
// - Each pair keeps, per side, the moments its object's components override, found when the pair
//   began and carried from step to step while no component has been added anywhere
//   (AttachmentCount() unchanged); a side whose object overrides none of the moment
//   it is owed is marked sent without touching the object. Most trigger pairs have a listener on
//   at most one side, and a step's stays would otherwise read every object of every pair.
// - One moment goes to the components of one object in component order: those alive when it
//   starts that override the moment, and of them each one that is still alive, active and (for
//   a behaviour) enabled when its turn comes. It stops when the other collider is destroyed.
// - A collider that leaves ends its pairs at once, from inside the change that made it leave:
//   first whatever this step still owes those pairs is sent (the rest of a moment that is half
//   way through an object's components, then the unsent sides of the step's moments), then the
//   pairs are dropped and each gets its Exit, side A's object first. So nobody hears an exit
//   before the enter it ends, and the leaving collider is still valid as the `other` of its exits.
//   Its own object hears them too when it is still active (a disabled or destroyed collider on a
//   live object); a deactivated or destroyed object's components are inactive by then and are
//   skipped by the rule above. A world that goes away ends pairs without moments. Exits carry no
//   contact points.
//
// The data it keeps
// - pairs_: the pairs touching after the last step, sorted; touching_: this step's, while they
//   are collected (the two vectors swap each step, so steady steps allocate nothing).
// - heardAt_: the attachment count at which the pairs' moment masks were found.
// - order_: this step's contact points in pair order, handed to the world's `arrange`.
// - events_: this step's moments while they are delivered, each with a sent flag per side, so a
//   collider that leaves in the middle can have what it is owed sent first and nothing twice.
// - sending_: the moments on their way to an object's components, outermost first; each one
//   lives on the stack of the call that sends it and holds its receivers by handle.
//
// A pair of colliders whose flags or layers change so that they no longer make a pair of their
// kind (isTrigger turned on or off, a layer moved out of the matrix, the body removed, the last
// listener gone) is not a leaving collider: the world stops reporting the pair and the next step
// sends its Exit.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Ref.h"

namespace engine {

enum class TriggerMoment : uint8_t { Enter, Stay, Exit };

// What a pair of colliders is: a trigger pair or a solid one. Trigger sorts first.
enum class PairKind : uint8_t { Trigger, Solid };

// A solid moment's contact points: a range of the world's lists laid out by `arrange`.
struct ContactRange {
    uint32_t first = 0;
    uint32_t count = 0;
};

// One reported contact point in pair order: its index in the world's list of the step, and
// whether its normal must turn over to point towards side A.
struct OrderedContact {
    uint32_t index;
    bool turn;
};

// How one world's moments reach components: the moments to look for, and how to call one on a
// receiver with the other collider. `context` is the world's, given to the tracker.
struct TriggerMessenger {
    Moment enter;
    Moment stay;
    Moment exit;
    void (*call)(Component& receiver, TriggerMoment moment, Component& other);
    Moment solidEnter;
    Moment solidStay;
    Moment solidExit;
    // `self` is the receiver's collider; `sideA` says which of the arranged lists holds its view.
    void (*callSolid)(void* context, Component& receiver, TriggerMoment moment, Component& self, Component& other,
                      ContactRange contacts, bool sideA);
    // Lays the step's reported contact points out in `order` (see the header comment).
    void (*arrange)(void* context, std::span<const OrderedContact> order);
};

// The `call` of a world whose colliders are `Collider` and whose moments are these members.
template <typename Collider, void (Component::*Enter)(Collider*), void (Component::*Stay)(Collider*),
          void (Component::*Exit)(Collider*)>
void CallTriggerMoment(Component& receiver, TriggerMoment moment, Component& other) {
    Collider* collider = static_cast<Collider*>(&other);
    switch (moment) {
        case TriggerMoment::Enter:
            (receiver.*Enter)(collider);
            break;
        case TriggerMoment::Stay:
            (receiver.*Stay)(collider);
            break;
        case TriggerMoment::Exit:
            (receiver.*Exit)(collider);
            break;
    }
}

class TriggerTracker {
public:
    TriggerTracker(const TriggerMessenger& messenger, void* context) : messenger_(messenger), context_(context) {}
    TriggerTracker(const TriggerTracker&) = delete;
    TriggerTracker& operator=(const TriggerTracker&) = delete;

    // Two touching colliders make a trigger pair when at least one is a trigger and at least one
    // moves with a body (dynamic or kinematic).
    static bool IsTriggerPair(bool triggerA, bool triggerB, bool eitherMoves) {
        return (triggerA || triggerB) && eitherMoves;
    }
    // Two touching colliders make a solid pair when neither is a trigger and at least one is on
    // a dynamic body (a kinematic or static collider never touches another such).
    static bool IsSolidPair(bool triggerA, bool triggerB, bool eitherDynamic) {
        return !triggerA && !triggerB && eitherDynamic;
    }
    // Whether a component of either collider's object overrides a solid moment: pairs nobody
    // listens to are not reported, and their contact points never gathered.
    bool HearsSolid(const Component& x, const Component& y) const;

    // Starts collecting a step's touching pairs.
    void BeginStep() { touching_.clear(); }
    // One touching trigger pair; `idX` and `idY` are the colliders' instance ids.
    void Touching(Component& x, int32_t idX, Component& y, int32_t idY) {
        touching_.push_back(idX < idY ? Pair{idX, idY, &x, &y, kNone, 0, PairKind::Trigger, false}
                                      : Pair{idY, idX, &y, &x, kNone, 0, PairKind::Trigger, false});
    }
    // One contact point of a touching solid pair: `contact` is the point's index in the world's
    // list, its normal pointing from `y` towards `x`.
    void TouchingSolid(Component& x, int32_t idX, Component& y, int32_t idY, uint32_t contact) {
        touching_.push_back(idX < idY ? Pair{idX, idY, &x, &y, contact, 1, PairKind::Solid, false}
                                      : Pair{idY, idX, &y, &x, contact, 1, PairKind::Solid, true});
    }
    // Compares the collected pairs with the last step's and sends the step's moments.
    void DeliverStep();

    // The collider leaves the world: its pairs end now, with their exits when `sendMessages`.
    void EndPairsOf(const Component& collider, bool sendMessages);

    std::size_t PairCount() const { return pairs_.size(); }
    // The pairs touching after the last step of one kind.
    std::size_t PairCount(PairKind kind) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // While collected: `contact` is the reported point's index and `turn` whether x became side
    // B; once sorted and gathered, `contact` and `count` are the pair's range of order_.
    // `heardA` and `heardB` are the moments the sides' objects override (see heardAt_).
    struct Pair {
        int32_t idA;
        int32_t idB;
        Component* a;
        Component* b;
        uint32_t contact;
        uint32_t count;
        PairKind kind;
        bool turn;
        MomentMask heardA = 0;
        MomentMask heardB = 0;
    };
    struct Event {
        TriggerMoment moment;
        PairKind kind;
        Component* a;
        Component* b;
        ContactRange contacts;
        bool sentA;
        bool sentB;
        MomentMask heardA;
        MomentMask heardB;
    };
    // One moment on its way to the components of one object.
    struct Sending {
        Ref<Component> self;
        Ref<Component> other;
        TriggerMoment moment;
        PairKind kind;
        ContactRange contacts;
        bool sideA;
        InlineVector<Ref<Component>, 8> receivers;
        std::size_t next = 0;
    };

    // Function objects rather than functions, so that sorting inlines them.
    struct Before {
        bool operator()(const Pair& l, const Pair& r) const {
            if (l.idA != r.idA) return l.idA < r.idA;
            if (l.idB != r.idB) return l.idB < r.idB;
            return l.kind < r.kind;
        }
    };
    // Within one pair, its contact points in the order they were reported.
    struct BeforeOrSooner {
        bool operator()(const Pair& l, const Pair& r) const {
            const Before before;
            if (before(l, r)) return true;
            if (before(r, l)) return false;
            return l.contact < r.contact;
        }
    };
    struct Same {
        bool operator()(const Pair& l, const Pair& r) const {
            return l.idA == r.idA && l.idB == r.idB && l.kind == r.kind;
        }
    };

    void GatherPairs();
    // Fills in the pair's moment masks: from `known` when given, else from the objects.
    static void Hear(Pair& pair, const Pair* known);
    void BuildEvents();
    Moment Wanted(TriggerMoment moment, PairKind kind) const;
    void DeliverEvent(std::size_t index);
    void Send(const Ref<Component>& self, const Ref<Component>& other, TriggerMoment moment, PairKind kind,
              ContactRange contacts, bool sideA);
    void Continue(Sending& message) const;

    TriggerMessenger messenger_;
    void* context_;
    std::vector<Pair> pairs_;
    std::vector<Pair> touching_;
    uint64_t heardAt_ = UINT64_MAX;
    std::vector<OrderedContact> order_;
    std::vector<Event> events_;
    std::vector<Sending*> sending_;
};

}  // namespace engine
