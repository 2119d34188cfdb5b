#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/AttachmentCount.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

MomentMask MomentsOfObject(const Component& collider) {
    const GameObject& object = *collider.gameObject();
    MomentMask moments = 0;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) moments |= object.ComponentAt(i)->Moments();
    return moments;
}

bool IsReceiving(Component& component) {
    if (!component.gameObject()->activeInHierarchy()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return !behaviour || behaviour->enabled();
}

}  // namespace

bool TriggerTracker::HearsSolid(const Component& x, const Component& y) const {
    const MomentMask wanted =
        MaskOf(messenger_.solidEnter) | MaskOf(messenger_.solidStay) | MaskOf(messenger_.solidExit);
    for (const GameObject* object : {x.gameObject(), y.gameObject()})
        for (std::size_t i = 0; i < object->ComponentCount(); ++i)
            if ((object->ComponentAt(i)->Moments() & wanted) != 0) return true;
    return false;
}

std::size_t TriggerTracker::PairCount(PairKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [kind](const Pair& pair) { return pair.kind == kind; }));
}

void TriggerTracker::DeliverStep() {
    GatherPairs();
    BuildEvents();
    pairs_.swap(touching_);
    for (std::size_t i = 0; i < events_.size(); ++i) DeliverEvent(i);
    events_.clear();
}

// Sorts the step's reports and folds the repeats of each pair into one entry; a solid pair's
// contact points go to order_, in pair order, and the world lays its points out to match.
void TriggerTracker::GatherPairs() {
    std::sort(touching_.begin(), touching_.end(), BeforeOrSooner{});
    order_.clear();
    const Same same;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        const Pair report = touching_[i];
        if (kept == 0 || !same(touching_[kept - 1], report)) {
            touching_[kept] = report;
            touching_[kept].contact = static_cast<uint32_t>(order_.size());
            touching_[kept].count = 0;
            ++kept;
        }
        if (report.kind == PairKind::Solid && report.contact != kNone) {
            order_.push_back({report.contact, report.turn});
            ++touching_[kept - 1].count;
        }
    }
    touching_.resize(kept);
    if (!order_.empty() && messenger_.arrange) messenger_.arrange(context_, order_);
}

void TriggerTracker::Hear(Pair& pair, const Pair* known) {
    pair.heardA = known ? known->heardA : MomentsOfObject(*pair.a);
    pair.heardB = known ? known->heardB : MomentsOfObject(*pair.b);
}

void TriggerTracker::BuildEvents() {
    events_.clear();
    const bool known = heardAt_ == AttachmentCount();
    heardAt_ = AttachmentCount();
    const Before before;
    // An enter or a stay carries the pair's contacts of this step.
    const auto touchingEvent = [this](TriggerMoment moment, const Pair& now) {
        events_.push_back(
            {moment, now.kind, now.a, now.b, {now.contact, now.count}, false, false, now.heardA, now.heardB});
    };
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < touching_.size()) {
        // Two colliders whose pair changed kind end the old one before they begin the new one.
        const bool changedKind = i < pairs_.size() && j < touching_.size() && pairs_[i].idA == touching_[j].idA &&
                                 pairs_[i].idB == touching_[j].idB && pairs_[i].kind != touching_[j].kind;
        if (j == touching_.size() || (i < pairs_.size() && (changedKind || before(pairs_[i], touching_[j])))) {
            Pair& old = pairs_[i];
            if (!known) Hear(old, nullptr);
            events_.push_back({TriggerMoment::Exit, old.kind, old.a, old.b, {}, false, false, old.heardA, old.heardB});
            ++i;
        } else if (i == pairs_.size() || before(touching_[j], pairs_[i])) {
            Pair& now = touching_[j];
            Hear(now, nullptr);
            touchingEvent(TriggerMoment::Enter, now);
            ++j;
        } else {
            Pair& now = touching_[j];
            Hear(now, known ? &pairs_[i] : nullptr);
            touchingEvent(TriggerMoment::Stay, now);
            ++i;
            ++j;
        }
    }
}

Moment TriggerTracker::Wanted(TriggerMoment moment, PairKind kind) const {
    const bool solid = kind == PairKind::Solid;
    switch (moment) {
        case TriggerMoment::Enter:
            return solid ? messenger_.solidEnter : messenger_.enter;
        case TriggerMoment::Stay:
            return solid ? messenger_.solidStay : messenger_.stay;
        case TriggerMoment::Exit:
            break;
    }
    return solid ? messenger_.solidExit : messenger_.exit;
}

// Sends what event `index` still owes either side. Each side is marked before its message goes
// out, so a message that ends a collider (and flushes its events) never repeats it. A side whose
// object overrides none of the moment is skipped on its mask while no component has been added
// since the masks were found (a moment of this step may have added one).
void TriggerTracker::DeliverEvent(std::size_t index) {
    for (int side = 0; side < 2; ++side) {
        Event& event = events_[index];
        bool& sent = side == 0 ? event.sentA : event.sentB;
        if (sent) continue;
        sent = true;
        const MomentMask heard = side == 0 ? event.heardA : event.heardB;
        if ((heard & MaskOf(Wanted(event.moment, event.kind))) == 0 && heardAt_ == AttachmentCount()) continue;
        const Ref<Component> self(side == 0 ? event.a : event.b);
        const Ref<Component> other(side == 0 ? event.b : event.a);
        Send(self, other, event.moment, event.kind, event.contacts, side == 0);
    }
}

// Receivers may destroy anything, both colliders included: everything is checked again through
// handles before each call.
void TriggerTracker::Send(const Ref<Component>& self, const Ref<Component>& other, TriggerMoment moment, PairKind kind,
                          ContactRange contacts, bool sideA) {
    Component* collider = self.Get();
    if (!collider || !other.IsLive()) return;
    GameObject* object = collider->gameObject();
    if (!object->activeInHierarchy()) return;
    const Moment wanted = Wanted(moment, kind);
    Sending message{self, other, moment, kind, contacts, sideA, {}, 0};
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (component->IsAlive() && component->HasMoment(wanted))
            message.receivers.push_back(Ref<Component>(component));
    }
    if (message.receivers.empty()) return;
    sending_.push_back(&message);
    Continue(message);
    sending_.pop_back();
}

void TriggerTracker::Continue(Sending& message) const {
    while (message.next < message.receivers.size()) {
        const Ref<Component> handle = message.receivers[message.next++];
        Component* other = message.other.Get();
        if (!other) {
            message.next = message.receivers.size();
            return;
        }
        Component* component = handle.Get();
        if (!component || !IsReceiving(*component)) continue;
        if (message.kind == PairKind::Trigger) {
            messenger_.call(*component, message.moment, *other);
        } else if (Component* self = message.self.Get()) {
            messenger_.callSolid(context_, *component, message.moment, *self, *other, message.contacts, message.sideA);
        }
    }
}

void TriggerTracker::EndPairsOf(const Component& collider, bool sendMessages) {
    // Messages about this collider that are half way through their receivers finish first, so
    // that each receiver hears of the pair before it hears of its end.
    if (sendMessages)
        for (std::size_t i = 0; i < sending_.size(); ++i)
            if (sending_[i]->self.Get() == &collider || sending_[i]->other.Get() == &collider) Continue(*sending_[i]);
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Event& event = events_[i];
        if (event.a != &collider && event.b != &collider) continue;
        if (sendMessages)
            DeliverEvent(i);
        else
            event.sentA = event.sentB = true;
    }
    auto involved = [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; };
    if (std::none_of(pairs_.begin(), pairs_.end(), involved)) return;
    InlineVector<Pair, 8> ended;
    for (const Pair& pair : pairs_)
        if (involved(pair)) ended.push_back(pair);
    std::erase_if(pairs_, involved);
    if (!sendMessages) return;
    for (const Pair& pair : ended) {
        const Ref<Component> a(pair.a);
        const Ref<Component> b(pair.b);
        Send(a, b, TriggerMoment::Exit, pair.kind, {}, true);
        Send(b, a, TriggerMoment::Exit, pair.kind, {}, false);
    }
}

}  // namespace engine
