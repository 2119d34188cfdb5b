#pragma once

// Trigger pairs: which colliders overlap as triggers, and the enter/stay/exit moments that
// follow. The 2D and the 3D physics worlds both keep their trigger books here; each world only
// tells this tracker which of its colliders touch after a step, and which collider leaves.
//
// What it assumes
// - A collider is a Component with a process-unique instance id. The world reports a pair only
//   when IsTriggerPair() holds for it and the two colliders' layers collide; its library decides
//   what touches (shapes overlap, a contact point at or below zero distance).
// - Every collider that leaves the world (its component disabled, its object deactivated or
//   destroyed, or the world going away) is announced through EndPairsOf() while its component is
//   still valid; the tracker keeps plain pointers to colliders and relies on that.
// - Each step the world calls BeginStep(), Touching() for every touching pair it finds (in any
//   order, repeats allowed), then DeliverStep(). Moments may add, disable or destroy anything,
//   the two colliders of the pair being delivered included.
//
// The algorithm
// - Pairs are ordered by (smaller instance id, larger id), and within a pair the collider with
//   the smaller id is side A. DeliverStep() sorts this step's touching pairs, drops repeats, and
//   walks them beside the last step's pairs (both sorted) in one merge: a pair only in the old
//   list is an Exit, only in the new one an Enter, in both a Stay. That gives every pair exactly
//   one moment per step, in pair order; for each pair side A's object hears it first, then side
//   B's, each with the other collider.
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
//   skipped by the rule above. A world that goes away ends pairs without moments.
//
// The data it keeps
// - pairs_: the pairs touching after the last step, sorted; touching_: this step's, while they
//   are collected (the two vectors swap each step, so steady steps allocate nothing).
// - events_: this step's moments while they are delivered, each with a sent flag per side, so a
//   collider that leaves in the middle can have what it is owed sent first and nothing twice.
// - sending_: the moments on their way to an object's components, outermost first; each one
//   lives on the stack of the call that sends it and holds its receivers by handle.
//
// A pair of colliders whose flags or layers change so that they no longer make a trigger pair
// (isTrigger turned off, a layer moved out of the matrix, the body removed) is not a leaving
// collider: the world stops reporting the pair and the next step sends its Exit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Ref.h"

namespace engine {

enum class TriggerMoment : uint8_t { Enter, Stay, Exit };

// How one world's trigger moments reach components: the moments to look for, and how to call
// one on a receiver with the other collider.
struct TriggerMessenger {
    Moment enter;
    Moment stay;
    Moment exit;
    void (*call)(Component& receiver, TriggerMoment moment, Component& other);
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
    explicit TriggerTracker(const TriggerMessenger& messenger) : messenger_(messenger) {}
    TriggerTracker(const TriggerTracker&) = delete;
    TriggerTracker& operator=(const TriggerTracker&) = delete;

    // Two touching colliders make a trigger pair when at least one is a trigger and at least one
    // moves with a body (dynamic or kinematic).
    static bool IsTriggerPair(bool triggerA, bool triggerB, bool eitherMoves) {
        return (triggerA || triggerB) && eitherMoves;
    }

    // Starts collecting a step's touching pairs.
    void BeginStep() { touching_.clear(); }
    // One touching trigger pair; `idX` and `idY` are the colliders' instance ids.
    void Touching(Component& x, int32_t idX, Component& y, int32_t idY) {
        touching_.push_back(idX < idY ? Pair{idX, idY, &x, &y} : Pair{idY, idX, &y, &x});
    }
    // Compares the collected pairs with the last step's and sends the step's moments.
    void DeliverStep();

    // The collider leaves the world: its pairs end now, with their exits when `sendMessages`.
    void EndPairsOf(const Component& collider, bool sendMessages);

    std::size_t PairCount() const { return pairs_.size(); }

private:
    struct Pair {
        int32_t idA;
        int32_t idB;
        Component* a;
        Component* b;
    };
    struct Event {
        TriggerMoment moment;
        Component* a;
        Component* b;
        bool sentA;
        bool sentB;
    };
    // One moment on its way to the components of one object.
    struct Sending {
        Ref<Component> self;
        Ref<Component> other;
        TriggerMoment moment;
        InlineVector<Ref<Component>, 8> receivers;
        std::size_t next = 0;
    };

    // Function objects rather than functions, so that sorting inlines them.
    struct Before {
        bool operator()(const Pair& l, const Pair& r) const { return l.idA != r.idA ? l.idA < r.idA : l.idB < r.idB; }
    };
    struct Same {
        bool operator()(const Pair& l, const Pair& r) const { return l.idA == r.idA && l.idB == r.idB; }
    };

    void BuildEvents();
    void DeliverEvent(std::size_t index);
    void Send(const Ref<Component>& self, const Ref<Component>& other, TriggerMoment moment);
    void Continue(Sending& message) const;

    TriggerMessenger messenger_;
    std::vector<Pair> pairs_;
    std::vector<Pair> touching_;
    std::vector<Event> events_;
    std::vector<Sending*> sending_;
};

}  // namespace engine
