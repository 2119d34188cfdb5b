#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Event.h"
#include "engine/reflection/Reflector.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"
#include "kit/motion/MoveType.h"
#include "kit/motion/Path.h"
#include "kit/motion/pathTypes.h"
#include "kit/variables/FloatReference.h"

namespace QuorvelGameKit {

// Starts a move-to tween of `Target` to a position, along its own points or along a shared
// Path, once before its first frame and whenever _MoveToObject is called; when the move ends
// the tween calls "_onComplete" on this component's object, which raises OnComplete.
class ITweenMoveTo : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    pathTypes PathType = pathTypes::position;
    engine::Vector3 Position;
    std::vector<engine::Vector3> LocalPath;
    engine::Ref<Path> GlobalPath;
    // Authoring aids for drawing the path in an editor; nothing reads them while the game runs.
    bool ClosePath = false;
    bool ShowWaypoints = false;
    bool MoveToPath = false;
    bool Orienttopath = false;
    FloatReference Looktime;  // seconds
    QuorvelGameKit::MoveType MoveType = QuorvelGameKit::MoveType::time;
    FloatReference Value;  // seconds or units per second, as MoveType says
    FloatReference Delay;  // seconds
    engine::tween::LoopType LoopType = engine::tween::LoopType::none;
    engine::tween::EaseType EaseType = engine::tween::EaseType::easeInQuad;
    engine::Event<> OnComplete;

    void Reflect(engine::Reflector& r);
    void CollectWarnings(std::vector<std::string>& warnings) const override;

    void Start() override;

    // Without a live Target, a readable Value, Looktime and Delay, or (for globlePath) a Path,
    // nothing starts.
    void _MoveToObject();
    void _StopToMove();
    void _StoreCurrentPosition();
    // Called by name when the move ends.
    void _onComplete();
};

}  // namespace QuorvelGameKit
