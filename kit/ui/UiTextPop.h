#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "kit/timing/Wait.h"

namespace QuorvelGameKit {

// A short-lived floating text made from code (damage and heal numbers): a UI text on its own
// object "textPop" under the canvas, which lives for `lifeTime` seconds of summed frame time,
// fades in and out once a positioning call drives it, and is destroyed by its timer.
//
// The pop is a handle that may be dropped at once: everything the timer calls each frame keeps
// its own state (the text, the timer's progress, the drift), never a pointer into this object.
// Until the timer's first tick the text stays where it was made; a pop without a positioning
// call never moves and never fades.
class UiTextPop {
public:
    UiTextPop(float lifeTime, std::string _text);

    // The UI text it made; callers set its size, colour and further effects.
    engine::Ref<engine::Text> _TextObject;

    // From the next tick on, keeps the text at the screen point of the followed transform's
    // world position plus `_offset`. Once that transform is destroyed the text stays where it
    // was last placed (and still fades); the pop still ends on time.
    void SetFollowTransform(engine::Ref<engine::Transform> _transform, engine::Vector3 _offset);
    // As SetFollowTransform, plus a world-space drift that grows by `_moveValue` per second.
    void SetFollowTransformWithMove(engine::Ref<engine::Transform> _transform, engine::Vector3 _offset,
                                    engine::Vector3 _moveValue);
    // Keeps the text at the screen point of the fixed world point `_startPos` plus a drift that
    // grows by `_moveValue` per second.
    void SetOnlyMove(engine::Vector3 _startPos, engine::Vector3 _moveValue);

private:
    // Makes "textPop" with its text (attached to the canvas, with the pop's font) and answers it.
    static engine::Ref<engine::Text> MakeText(std::string text);
    // The text's opacity for the timer's progress `t`: rising over the first fifth of the life,
    // falling over the last fifth, and left as last written in between.
    static void FadeInOut(engine::Text& text, float t);
    // Adds a per-tick callback that fades the text and then lets `place` (which keeps its own
    // state) move the text's transform.
    template <typename Place>
    void EachTick(Place place);

    Wait _wait;
};

}  // namespace QuorvelGameKit
