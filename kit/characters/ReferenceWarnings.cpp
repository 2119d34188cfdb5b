/*
 * Turns the settings of a float or bool reference into warning lines, without reading its value.
 * The float version judges the basic source first and then, with Advanced on, the operands of the
 * selected math type through the Check helpers. Lines are appended, so the caller's list keeps
 * what it already holds, and one reference can add several.
 */
#include "kit/characters/ReferenceWarnings.h"

#include <fmt/format.h>

#include <cstddef>

#include "kit/variables/SubFloatReference.h"

namespace QuorvelGameKit {

namespace {

void NoFloatVariable(std::string_view name, std::vector<std::string>& warnings) {
    warnings.push_back(fmt::format("{} reads a FloatVariable that is not set", name));
}

// An operand needs its variable only while Type is false.
void Check(const SubFloatReference& operand, std::string_view name, std::vector<std::string>& warnings) {
    if (!operand.Type && !operand.Variable) NoFloatVariable(name, warnings);
}

// The position goes into the name, so the second bad entry of a field's AddList reads
// "_HealValue.AddList[1]".
void Check(const std::vector<SubFloatReference>& operands, std::string_view name, std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < operands.size(); ++i) Check(operands[i], fmt::format("{}[{}]", name, i), warnings);
}

}  // namespace

// Walks only what the reference's current settings read: the operands of the other computations
// are left alone, as a designer may keep them filled for later.
void CollectReferenceWarnings(const FloatReference& reference, std::string_view name,
                              std::vector<std::string>& warnings) {
    // Add and Multiply count as using the basic source besides their list; Random and FromList do
    // not.
    const bool basicSourceUsed = !reference.Advanced || reference.Type == FloatReference::MathTypeEnum::Add ||
                                 reference.Type == FloatReference::MathTypeEnum::Multiply;
    // An unset FloatObject in Mode 1 is reported whatever the math type, but an unknown Mode only
    // where the basic source counts: Mode 2 with Advanced on and Random selected adds no line
    // here.
    if (reference.Mode == 1 && !reference.FloatObject) {
        NoFloatVariable(name, warnings);
    } else if (reference.Mode != 0 && reference.Mode != 1 && basicSourceUsed) {
        warnings.push_back(
            fmt::format("{} has no source (Mode {}): it reads 0 and ignores writes", name, reference.Mode));
    }
    if (!reference.Advanced) return;
    switch (reference.Type) {
        // The bounds are checked separately, so two unset variables give two lines.
        case FloatReference::MathTypeEnum::Random:
            Check(reference.Min, fmt::format("{}.Min", name), warnings);
            Check(reference.Max, fmt::format("{}.Max", name), warnings);
            break;
        case FloatReference::MathTypeEnum::FromList:
            Check(reference.FromList, fmt::format("{}.FromList", name), warnings);
            // An empty list reads 0 without looking at the index.
            if (reference.IndexType == FloatReference::IndexTypeEnum::FromIndex && !reference.FromList.empty())
                Check(reference.Index, fmt::format("{}.Index", name), warnings);
            break;
        case FloatReference::MathTypeEnum::Add:
            Check(reference.AddList, fmt::format("{}.AddList", name), warnings);
            break;
        case FloatReference::MathTypeEnum::Multiply:
            Check(reference.MultiplyList, fmt::format("{}.MultiplyList", name), warnings);
            break;
    }
}

void CollectReferenceWarnings(const BoolReference& reference, std::string_view name,
                              std::vector<std::string>& warnings) {
    if (!reference.IsConstant && !reference.Variable)
        warnings.push_back(fmt::format("{} reads a BoolVariable that is not set", name));
}

}  // namespace QuorvelGameKit
