/*
 * Decides how many objects a spawn call makes and which template they copy, and words the warnings
 * about both. At run time a spawner asks CountAllows before each pass and TemplateOf for the
 * object, while the Warn functions and CollectTemplates examine the same references for settings
 * checks. Nothing here keeps state: results are returned, logged or appended to the caller's
 * vector.
 */
#include "kit/combat/SpawnSettings.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"

namespace QuorvelGameKit {

namespace {

// Local variables may lead to further local variables; a longer chain is taken for a circle.
constexpr int kMaxLocalChain = 64;

// typeid on a reference gives the run-time class, so the log names the derived spawner, not
// Component.
std::string Describe(const engine::Component& who) {
    return engine::ShortTypeName(engine::DemangledName(typeid(who))) + " on '" + who.gameObject()->name() + "'";
}

}  // namespace

bool SpawnSettings::CountAllows(float count, int32_t pass, const engine::Component& who) {
    // Being past the count ends the loop silently before the cap is tested: at pass 10000 a count
    // of 10000 gives no log line, while 10001 does.
    if (!std::isfinite(count) || !(count > static_cast<float>(pass))) return false;
    if (pass < kMaxCountPerCall) return true;
    engine::Log::Warning("{}: a count of {} stops at {} objects per call", Describe(who), count, kMaxCountPerCall);
    return false;
}

void SpawnSettings::WarnCount(const FloatReference& count, std::string_view field, std::vector<std::string>& warnings) {
    if (count.Advanced) return;
    if (count.Mode == 1 && !count.FloatObject)
        return warnings.push_back(fmt::format("{} names no variable: reading it stops the game", field));
    // Set in both branches that go on; any other source returns before it is read.
    float value;
    if (count.Mode == 0)
        value = count.FloatValue;
    else if (count.Mode == 1 && count.FloatObject &&
             count.FloatObject->Type == FloatVariable::VariableGetTypeEnum::FromValue)
        value = count.FloatObject->Value;
    else
        return;
    // Tested before the cap because infinity is above it too, yet CountAllows spawns nothing for
    // it.
    if (!std::isfinite(value))
        warnings.push_back(fmt::format("{} is not a finite number: nothing is spawned", field));
    else if (value > static_cast<float>(kMaxCountPerCall))
        warnings.push_back(fmt::format("{} is {}: one call spawns at most {} objects", field, value, kMaxCountPerCall));
}

engine::Ref<engine::GameObject> SpawnSettings::TemplateOf(const GameObjectReference& reference) {
    const GameObjectReference* at = &reference;
    // The reference itself takes the first step, so 63 local variables in a row still resolve and
    // a 64th gives no object.
    for (int step = 0; step < kMaxLocalChain; ++step) {
        if (at->Mode == 0) return at->Constance;
        if (at->Mode == 1) return at->Variable ? at->Variable->GetSet() : engine::Ref<engine::GameObject>();
        if (!at->LocalVariable) return {};
        at = &at->LocalVariable->_Object;
    }
    return {};
}

void SpawnSettings::WarnTemplate(const GameObjectReference& reference, std::string_view field,
                                 std::vector<std::string>& warnings) {
    // Only the first link is checked: a local variable that is set passes even if its own
    // reference leads nowhere.
    const char* missing = nullptr;
    if (reference.Mode == 0)
        missing = reference.Constance ? nullptr : "has no object";
    else if (reference.Mode == 1)
        missing = reference.Variable ? nullptr : "names no variable";
    else
        missing = reference.LocalVariable ? nullptr : "names no local variable";
    if (missing) warnings.push_back(fmt::format("{} {}: nothing is spawned", field, missing));
}

void SpawnSettings::CollectTemplates(const GameObjectReference& reference,
                                     std::vector<engine::GameObject*>& templates) {
    auto add = [&templates](const engine::Ref<engine::GameObject>& object) {
        // A reference that yields no object is left out, while an object reached twice is listed
        // twice.
        if (engine::GameObject* found = object.Get()) templates.push_back(found);
    };
    const GameObjectReference* at = &reference;
    for (int step = 0; step < kMaxLocalChain; ++step) {
        if (at->Mode == 0) return add(at->Constance);
        if (at->Mode == 1) {
            const GameObjectVariable* variable = at->Variable.Get();
            if (!variable) return;
            add(variable->Value);
            for (const GameObjectReference& candidate : variable->LocalList) add(TemplateOf(candidate));
            for (const GameObjectVariable::PriortyList& candidate : variable->PriorityList)
                add(TemplateOf(candidate.Object));
            return;
        }
        if (!at->LocalVariable) return;
        at = &at->LocalVariable->_Object;
    }
}

void SpawnSettings::LogNothingDone(const engine::Component& who, std::string_view operation, std::string_view what) {
    engine::Log::Warning("{}: {} does nothing: {}", Describe(who), operation, what);
}

}  // namespace QuorvelGameKit
