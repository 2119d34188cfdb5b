#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/GameObjectReference.h"

namespace QuorvelGameKit {

// What the spawners share about their settings: the template reference, the float count, and
// the one log line of a request that does nothing.
//
// Counts: a spawn call runs pass i (0, 1, 2, ...) while the count, read afresh before each pass,
// is above i, so 2.5 gives 3 objects. A count that is not a finite number counts as 0, and one
// call makes at most kMaxCountPerCall objects: a mistyped count cannot stall the frame, and the
// pass counter stays far from overflowing.
class SpawnSettings {
public:
    static constexpr int32_t kMaxCountPerCall = 10000;

    // Whether pass `pass` runs for the count just read. Stopping at the cap writes one log line
    // naming `who`.
    static bool CountAllows(float count, int32_t pass, const engine::Component& who);
    // A count that names a shared variable but has none, or whose value is known before running
    // (a constant, or a shared variable's stored value) and is above the cap or not a finite
    // number.
    static void WarnCount(const FloatReference& count, std::string_view field, std::vector<std::string>& warnings);

    // The reference's object, or none where its source is missing (no variable, no local
    // variable, a chain of local variables that ends nowhere or runs in a circle).
    static engine::Ref<engine::GameObject> TemplateOf(const GameObjectReference& reference);
    // A reference whose source is not set.
    static void WarnTemplate(const GameObjectReference& reference, std::string_view field,
                             std::vector<std::string>& warnings);
    // Every object the reference may give, without drawing random numbers: its constant, its
    // variable's value and list candidates, or what its local variable holds.
    static void CollectTemplates(const GameObjectReference& reference, std::vector<engine::GameObject*>& templates);

    // The one line a call writes when it does nothing for want of `what`.
    static void LogNothingDone(const engine::Component& who, std::string_view operation, std::string_view what);
};

}  // namespace QuorvelGameKit
