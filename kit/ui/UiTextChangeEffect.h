#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflector.h"
#include "engine/ui/Text.h"

namespace QuorvelGameKit {

// Pops the scale of its object's UI text whenever the text changes: each change starts a 0.2 s
// timer that grows the object to 1.5 times the scale it had before its first frame over the
// first 0.1 s and eases it back over the second, ending exactly at that scale. Overlapping pops
// all write the scale each frame.
class UiTextChangeEffect : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.2f;  // seconds
    static constexpr float kPeak = 1.5f;      // times the captured scale

    // The UI text on the same object, found once before the first frame.
    engine::Ref<engine::Text> _TextUI;
    // The text at the last change. Empty until the first frame: "no text seen yet" differs from
    // every text, the empty one included, so the first frame always pops. Not saved in files: a
    // component read from a file has seen no text yet.
    std::optional<std::string> _deltaText;
    // The object's local scale, captured once before the first frame.
    engine::Vector3 _deltaScale;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;
    void Update() override;

    // The local scale at the pop's progress `t` in [0, 1], from the scale `current` it has now.
    static engine::Vector3 ScaleStep(const engine::Vector3& rest, const engine::Vector3& current, float t);

private:
    void Pop();
};

}  // namespace QuorvelGameKit
