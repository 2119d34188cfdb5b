/*
 * Finds a controller's states and parameters, passes its fields to a Reflector, and checks its
 * content. The lookups scan the public vectors from the front and keep no index, so edits to those
 * vectors show at once but can make earlier results stale. CheckContent appends to the caller's
 * fault list and carries on after a fault, using FindState to test each default state.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/reflection/Reflector.h"

namespace engine {

// Names must match exactly, case included, and the lowest index wins among duplicates. Layer -1 is
// no wildcard here; it returns -1 like any layer out of range.
int AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
    const std::vector<AnimatorState>& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Accepts the -1 of a failed FindState and returns null for it. The pointer goes into the layer's
// vector, so adding or removing states can leave it dangling.
const AnimatorState* AnimatorController::StateAt(int layer, int state) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return nullptr;
    const std::vector<AnimatorState>& states = layers[static_cast<std::size_t>(layer)].states;
    if (state < 0 || static_cast<std::size_t>(state) >= states.size()) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

void AnimatorController::Reflect(Reflector& r) {
    r.Field("parameters", parameters);
    r.Field("layers", layers);
}

namespace {

// Reports names that are empty or given twice within one list.
template <typename Entries>
void CheckNames(const Entries& entries, const std::string& listPath, const char* what,
                std::vector<AssetFault>& faults) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = fmt::format("{}[{}].name", listPath, i);
        if (entries[i].name.empty()) {
            faults.push_back({path, fmt::format("expected the {}'s name", what)});
            continue;
        }
        // Looks only at earlier entries, so the first holder of a name is not faulted: idle, run,
        // idle reports [2] and names [0].
        for (std::size_t j = 0; j < i; ++j)
            if (entries[j].name == entries[i].name) {
                faults.push_back(
                    {path, fmt::format("'{}' is already the name of {}[{}]", entries[i].name, listPath, j)});
                // One fault per entry is enough: a third idle names [0] and not [1] as well.
                break;
            }
    }
}

}  // namespace

void AnimatorController::CheckContent(std::vector<AssetFault>& faults) const {
    CheckNames(parameters, "parameters", "parameter", faults);
    if (layers.empty()) faults.push_back({"layers", "expected at least one layer"});
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        const std::string at = fmt::format("layers[{}]", l);
        CheckNames(layer.states, at + ".states", "state", faults);
        // Zero and negative speeds pass; NaN and the infinities are faults.
        for (std::size_t s = 0; s < layer.states.size(); ++s)
            if (!std::isfinite(layer.states[s].speed))
                faults.push_back({fmt::format("{}.states[{}].speed", at, s), "expected a finite number"});
        // A layer without states gets this fault alone, since no default name could resolve in it.
        if (layer.states.empty())
            faults.push_back({at + ".states", "expected at least one state"});
        else if (FindState(static_cast<int>(l), layer.defaultState) < 0)
            faults.push_back(
                {at + ".defaultState", layer.defaultState.empty()
                                           ? std::string("expected the name of one of the layer's states")
                                           : fmt::format("'{}' is not a state of this layer", layer.defaultState)});
    }
}

}  // namespace engine
