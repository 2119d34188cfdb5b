#include "kit/ui/UiButtonSelectManager.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"

namespace QuorvelGameKit {

void UiButtonSelectManager::Reflect(engine::Reflector& r) {
    r.Field("HorizanthalControl", HorizanthalControl);
    r.Field("VerticalControl", VerticalControl);
    r.Field("_index", _index);
    r.Field("_horizanthalReady", _horizanthalReady);
    r.Field("_VerticalReady", _VerticalReady);
    r.Field("_SubmitReady", _SubmitReady);
    r.Field("_CancelReady", _CancelReady);
    r.Field("_Arraw", _Arraw);
    r.Field("_SubmitEvent", _SubmitEvent);
    r.Field("_CancelEvent", _CancelEvent);
}

void UiButtonSelectManager::CollectWarnings(std::vector<std::string>& warnings) const {
    const engine::Transform* own = transform();
    if (own->childCount() == 0) warnings.push_back("has no children to select");
    for (std::size_t i = 0; i < own->childCount(); ++i)
        if (!own->GetChild(i)->gameObject()->GetComponent<engine::Button>())
            warnings.push_back("child '" + own->GetChild(i)->gameObject()->name() +
                               "' has no Button: Submit cannot press it");
    if (!_Arraw) warnings.push_back("_Arraw is not set: the selection is not shown");
}

void UiButtonSelectManager::OnEnable() { PlaceMarker(); }

void UiButtonSelectManager::Update() {
    if (HorizanthalControl) _horizanthalReady = StepAxis(engine::Input::GetAxis("Horizontal"), _horizanthalReady, 1);
    // Up is towards the first child.
    if (VerticalControl) _VerticalReady = StepAxis(engine::Input::GetAxis("Vertical"), _VerticalReady, -1);

    const float submit = engine::Input::GetAxis("Submit");
    if (submit > 0.0f && _SubmitReady) {
        _SubmitReady = false;
        Submit();
    }
    if (submit == 0.0f && !_SubmitReady) _SubmitReady = true;

    const float cancel = engine::Input::GetAxis("Cancel");
    if (cancel > 0.0f && _CancelReady) {
        _CancelReady = false;
        _CancelEvent.InvokeIfSet();
    }
    if (cancel == 0.0f && !_CancelReady) _CancelReady = true;
}

bool UiButtonSelectManager::StepAxis(float axis, bool ready, int32_t positiveStep) {
    if (axis > 0.0f && ready) {
        ready = false;
        _index = Wrap(_index + positiveStep);
        PlaceMarker();
    }
    if (axis < 0.0f && ready) {
        ready = false;
        _index = Wrap(_index - positiveStep);
        PlaceMarker();
    }
    if (axis == 0.0f && !ready) ready = true;
    return ready;
}

// A child without a Button is not pressed; the submit event is raised all the same.
void UiButtonSelectManager::Submit() {
    if (engine::GameObject* child = SelectedChild())
        if (auto* button = child->GetComponent<engine::Button>()) button->onClick.Invoke();
    _SubmitEvent.InvokeIfSet();
}

// In single precision, as a float modulo: the last child steps on to the first and the first
// back to the last. Without children there is nothing to wrap to, and the index stays.
int32_t UiButtonSelectManager::Wrap(int32_t index) const {
    const auto count = static_cast<float>(transform()->childCount());
    if (count == 0.0f) return index;
    const auto value = static_cast<float>(index);
    const float wrapped = engine::Mathf::Clamp(value - std::floor(value / count) * count, 0.0f, count);
    return static_cast<int32_t>(wrapped);
}

// The index can name no child: a menu without children, or children removed since it was set.
engine::GameObject* UiButtonSelectManager::SelectedChild() const {
    const engine::Transform* own = transform();
    if (_index < 0 || static_cast<std::size_t>(_index) >= own->childCount()) return nullptr;
    return own->GetChild(static_cast<std::size_t>(_index))->gameObject();
}

void UiButtonSelectManager::PlaceMarker() {
    engine::GameObject* marker = _Arraw.Get();
    engine::GameObject* child = SelectedChild();
    if (!marker || !child) return;
    marker->transform()->position(child->transform()->position());
}

}  // namespace QuorvelGameKit
