#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Button.h"

namespace QuorvelGameKit {

// Dresses a UI Button: it grows in from nothing whenever its object becomes active, and every
// click plays the click sound ("Sounds/ButtonClick") and a short punch of the scale, at whose end
// OnAfterClickAnimation is raised.
class UiButtonCombo : public engine::Behaviour {
public:
    engine::Ref<engine::Button> BT;
    engine::Ref<engine::AudioSource> ClickAudio;
    engine::Vector3 OriginalSize;
    engine::Event<> OnAfterClickAnimation;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // The scale the object has now is the one it grows to: an object deactivated halfway
    // through growing keeps the partly grown scale as its size.
    void OnEnable() override;
    void Start() override;

    // Called by name when the click's punch ends.
    void AfterClickAnimation();

private:
    void Click();
    void ClickSound();
    void ClickAnimation();

    // The grow-in this component started; a click completes only that one, never a scale tween
    // another component has started on the object since.
    uint64_t growInTween_ = 0;
};

}  // namespace QuorvelGameKit
