#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

bool IsReceiving(Component& component) {
    if (!component.gameObject()->activeInHierarchy()) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return !behaviour || behaviour->enabled();
}

}  // namespace

void TriggerTracker::DeliverStep() {
    std::sort(touching_.begin(), touching_.end(), Before{});
    touching_.erase(std::unique(touching_.begin(), touching_.end(), Same{}), touching_.end());
    BuildEvents();
    pairs_.swap(touching_);
    for (std::size_t i = 0; i < events_.size(); ++i) DeliverEvent(i);
    events_.clear();
}

void TriggerTracker::BuildEvents() {
    events_.clear();
    const Before before;
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < pairs_.size() && before(pairs_[i], touching_[j]))) {
            events_.push_back({TriggerMoment::Exit, pairs_[i].a, pairs_[i].b, false, false});
            ++i;
        } else if (i == pairs_.size() || before(touching_[j], pairs_[i])) {
            events_.push_back({TriggerMoment::Enter, touching_[j].a, touching_[j].b, false, false});
            ++j;
        } else {
            events_.push_back({TriggerMoment::Stay, touching_[j].a, touching_[j].b, false, false});
            ++i;
            ++j;
        }
    }
}

// Sends what event `index` still owes either side. Each side is marked before its message goes
// out, so a message that ends a collider (and flushes its events) never repeats it.
void TriggerTracker::DeliverEvent(std::size_t index) {
    for (int side = 0; side < 2; ++side) {
        Event& event = events_[index];
        bool& sent = side == 0 ? event.sentA : event.sentB;
        if (sent) continue;
        sent = true;
        const Ref<Component> self(side == 0 ? event.a : event.b);
        const Ref<Component> other(side == 0 ? event.b : event.a);
        Send(self, other, event.moment);
    }
}

// Receivers may destroy anything, both colliders included: everything is checked again through
// handles before each call.
void TriggerTracker::Send(const Ref<Component>& self, const Ref<Component>& other, TriggerMoment moment) {
    Component* collider = self.Get();
    if (!collider || !other.IsLive()) return;
    GameObject* object = collider->gameObject();
    if (!object->activeInHierarchy()) return;
    const Moment wanted = moment == TriggerMoment::Enter  ? messenger_.enter
                          : moment == TriggerMoment::Stay ? messenger_.stay
                                                          : messenger_.exit;
    Sending message{self, other, moment, {}, 0};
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
        if (component && IsReceiving(*component)) messenger_.call(*component, message.moment, *other);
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
        Send(a, b, TriggerMoment::Exit);
        Send(b, a, TriggerMoment::Exit);
    }
}

}  // namespace engine
