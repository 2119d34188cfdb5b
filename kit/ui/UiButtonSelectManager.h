#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"

namespace QuorvelGameKit {

// Keyboard (and pad) selection over the children of its own object: the "Horizontal" axis steps
// right and left, "Vertical" up (to the previous child) and down (to the next), wrapping at both
// ends; a marker object is put on the selected child; "Submit" clicks the selected child's
// Button and "Cancel" raises an event.
//
// Each axis steps once per push: it must come back to exactly 0 before it steps again, and
// since every ready flag starts false, an axis needs one frame at rest before its first step.
class UiButtonSelectManager : public engine::Behaviour {
public:
    bool HorizanthalControl = true;
    bool VerticalControl = true;
    int32_t _index = 0;
    bool _horizanthalReady = false;
    bool _VerticalReady = false;
    bool _SubmitReady = false;
    bool _CancelReady = false;
    engine::Ref<engine::GameObject> _Arraw;
    engine::Event<> _SubmitEvent;
    engine::Event<> _CancelEvent;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    // Puts the marker back on the child at _index, which is kept while inactive.
    void OnEnable() override;
    void Update() override;

private:
    // Moves the selection by `step` children when the axis is pushed after a rest; returns the
    // axis's new ready flag.
    bool StepAxis(float axis, bool ready, int32_t positiveStep);
    void Submit();
    int32_t Wrap(int32_t index) const;
    engine::GameObject* SelectedChild() const;
    void PlaceMarker();
};

}  // namespace QuorvelGameKit
