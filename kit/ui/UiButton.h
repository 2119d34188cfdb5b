#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "kit/ui/UiBehaviourEvents.h"

namespace QuorvelGameKit {

// An on-screen button that reports press and release (not clicks) as editor-wired events,
// through the UiBehaviourEvents on its object, which it finds before its first frame.
class UiButton : public engine::Behaviour {
public:
    engine::Ref<UiBehaviourEvents> _events;
    engine::Event<> OnButtonDown;
    engine::Event<> OnButtonUp;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Subscribes once; the subscription lasts for the button's life.
    void Start() override;

private:
    void ButtonDown();
    void ButtonUp();
};

}  // namespace QuorvelGameKit
