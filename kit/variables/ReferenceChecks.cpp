/*
 * Decides whether a setting can be read, and puts into words what stops it. CanRead and Warn run
 * the same Check function on a fresh Faults collector; CanRead passes no list and gets only a yes
 * or no, while Warn passes the caller's list and gets a line for each fault. The Check functions
 * repeat the branches that the references take when they are read, so a change to how a reference
 * picks its source needs the same change here. Float checks are shared by the three parts of a
 * vector, and operand checks by the computations of an advanced float.
 */
#include "kit/variables/ReferenceChecks.h"

#include <fmt/format.h>

#include <cstddef>
#include <utility>

#include "kit/variables/GameObjectVariable.h"
#include "kit/variables/GameObjectVariableLocal.h"
#include "kit/variables/SubFloatReference.h"

namespace QuorvelGameKit {

namespace {

// One walk serves both questions: without a list of warnings it only answers, and stops at the
// first fault without formatting anything.
class Faults {
public:
    // A null list means answer only. Otherwise the list belongs to the caller, must outlive this
    // object, and is only appended to, so lines already in it stay.
    explicit Faults(std::vector<std::string>* warnings) : warnings_(warnings) {}

    template <typename... Args>
    void Add(fmt::format_string<Args...> format, Args&&... args) {
        // Noted before the list is looked at, so an answer-only walk learns of the fault too.
        ok_ = false;
        if (warnings_) warnings_->push_back(fmt::format(format, std::forward<Args>(args)...));
    }
    // True only after a fault in an answer-only walk. While listing it stays false, so the walk
    // goes on and finds the remaining faults.
    bool Done() const { return !ok_ && !warnings_; }
    bool Listing() const { return warnings_ != nullptr; }
    bool ok() const { return ok_; }

private:
    std::vector<std::string>* warnings_;
    // Goes from true to false and never back, so checks that run after a fault cannot hide it.
    bool ok_ = true;
};

// Names are built only while listing.
template <typename... Args>
std::string NameOf(const Faults& faults, fmt::format_string<Args...> format, Args&&... args) {
    // In an answer-only walk the result is an empty string that needs no heap memory, and Add
    // never puts it into a text.
    return faults.Listing() ? fmt::format(format, std::forward<Args>(args)...) : std::string();
}

void CheckOperand(const SubFloatReference& operand, std::string_view name, Faults& faults) {
    // Type true means the operand holds its own constant, which needs no variable.
    if (!operand.Type && !operand.Variable) faults.Add("{} reads a FloatVariable that is not set", name);
}

void CheckOperands(const std::vector<SubFloatReference>& operands, std::string_view name, Faults& faults) {
    // With the name "Speed.AddList", the third operand is reported as "Speed.AddList[2]". The
    // built name is a temporary that lives until CheckOperand returns, so the check may use the
    // view but must not keep it.
    for (std::size_t i = 0; i < operands.size() && !faults.Done(); ++i)
        CheckOperand(operands[i], NameOf(faults, "{}[{}]", name, i), faults);
}

// Walks only what the current settings read: the operands of other computations may be kept
// filled for later.
void CheckFloat(const FloatReference& reference, std::string_view name, Faults& faults) {
    using MathType = FloatReference::MathTypeEnum;
    // Add and Multiply work on top of the reference's own source, while Random and FromList take
    // their value from operands alone. An advanced Random in Mode 1 with no FloatObject is
    // therefore no fault.
    const bool basicSourceRead =
        !reference.Advanced || reference.Type == MathType::Add || reference.Type == MathType::Multiply;
    if (basicSourceRead && reference.Mode == 1 && !reference.FloatObject)
        faults.Add("{} reads a FloatVariable that is not set", name);
    // An unset source already settles the answer for CanRead. While listing, the walk continues,
    // so one reference can report both its source and its operands.
    if (!reference.Advanced || faults.Done()) return;
    switch (reference.Type) {
        case MathType::Random:
            // Min and Max are both checked without asking Done in between: a second fault leaves
            // the answer as it is.
            CheckOperand(reference.Min, NameOf(faults, "{}.Min", name), faults);
            CheckOperand(reference.Max, NameOf(faults, "{}.Max", name), faults);
            break;
        case MathType::FromList:
            CheckOperands(reference.FromList, NameOf(faults, "{}.FromList", name), faults);
            // An empty list reads 0 without looking at the index.
            if (reference.IndexType == FloatReference::IndexTypeEnum::FromIndex && !reference.FromList.empty())
                CheckOperand(reference.Index, NameOf(faults, "{}.Index", name), faults);
            break;
        case MathType::Add:
            CheckOperands(reference.AddList, NameOf(faults, "{}.AddList", name), faults);
            break;
        case MathType::Multiply:
            CheckOperands(reference.MultiplyList, NameOf(faults, "{}.MultiplyList", name), faults);
            break;
    }
}

void CheckVector3(const Vector3Reference& reference, std::string_view name, Faults& faults) {
    // A constant needs nothing, and a variable that is set is enough. Type 1 without a variable
    // goes on to X, Y and Z, because Vector3Reference::Value builds the vector from them in that
    // case.
    if (reference.Type == 0 || (reference.Type == 1 && reference.Variable)) return;
    CheckFloat(reference.X, NameOf(faults, "{}.X", name), faults);
    CheckFloat(reference.Y, NameOf(faults, "{}.Y", name), faults);
    CheckFloat(reference.Z, NameOf(faults, "{}.Z", name), faults);
}

// Follows local variables to the reference that gives the value.
void CheckGameObject(const GameObjectReference& reference, std::string_view name, Faults& faults) {
    const GameObjectReference* at = &reference;
    for (int hops = 0;; ++hops) {
        // A constant can be read even when it names no object; Warn reports that separately when
        // the caller asks for a name.
        if (at->Mode == 0) return;
        if (at->Mode == 1) {
            if (!at->Variable) faults.Add("{} reads a GameObjectVariable that is not set", name);
            return;
        }
        const GameObjectVariableLocal* local = at->LocalVariable.Get();
        if (!local) return faults.Add("{} reads a GameObjectVariableLocal that is not set", name);
        // The first local variable is met at hops 0, so a chain of 16 passes and the 17th, met at
        // hops 16, is a fault. Without this limit, two local variables that name each other would
        // keep the loop running forever.
        if (hops == ReferenceChecks::kMaxLocalHops)
            return faults.Add("{} leads through more than {} local variables (a loop?)", name,
                              ReferenceChecks::kMaxLocalHops);
        // Moves on to the reference held by the local variable, which may be a constant, a shared
        // variable or one more local one. Faults found there still carry the name of the reference
        // the walk began with.
        at = &local->_Object;
    }
}

void CheckBool(const BoolReference& reference, std::string_view name, Faults& faults) {
    if (!reference.IsConstant && !reference.Variable) faults.Add("{} reads a BoolVariable that is not set", name);
}

}  // namespace

bool ReferenceChecks::CanRead(const BoolReference& reference) {
    Faults faults(nullptr);
    // The name is left empty because no text is built without a list.
    CheckBool(reference, {}, faults);
    return faults.ok();
}

void ReferenceChecks::Warn(const BoolReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    Faults faults(&warnings);
    CheckBool(reference, name, faults);
}

bool ReferenceChecks::CanRead(const FloatReference& reference) {
    Faults faults(nullptr);
    CheckFloat(reference, {}, faults);
    return faults.ok();
}

// Looks at the basic source alone: Advanced and its operands play no part, so a reference can be
// writable while CanRead refuses it, for example for an unset Min.
bool ReferenceChecks::CanWrite(const FloatReference& reference) { return reference.Mode != 1 || reference.FloatObject; }

bool ReferenceChecks::CanRead(const Vector3Reference& reference) {
    Faults faults(nullptr);
    CheckVector3(reference, {}, faults);
    return faults.ok();
}

bool ReferenceChecks::CanRead(const GameObjectReference& reference) {
    Faults faults(nullptr);
    CheckGameObject(reference, {}, faults);
    return faults.ok();
}

void ReferenceChecks::Warn(const FloatReference& reference, std::string_view name, std::vector<std::string>& warnings) {
    Faults faults(&warnings);
    CheckFloat(reference, name, faults);
    const bool basicSourceRead = !reference.Advanced || reference.Type == FloatReference::MathTypeEnum::Add ||
                                 reference.Type == FloatReference::MathTypeEnum::Multiply;
    // Reported here and not in CheckFloat, because a Mode other than 0 and 1 is still readable:
    // with Mode 2, CanRead does not count it as a fault, but the settings check lists it.
    if (reference.Mode != 0 && reference.Mode != 1 && basicSourceRead)
        faults.Add("{} has no source (Mode {}): it reads 0 and ignores writes", name, reference.Mode);
}

void ReferenceChecks::Warn(const Vector3Reference& reference, std::string_view name,
                           std::vector<std::string>& warnings) {
    Faults faults(&warnings);
    CheckVector3(reference, name, faults);
}

void ReferenceChecks::Warn(const GameObjectReference& reference, std::string_view name, bool mustName,
                           std::vector<std::string>& warnings) {
    Faults faults(&warnings);
    CheckGameObject(reference, name, faults);
    // Looks at the constant of the reference itself, so a reference that goes through a shared or
    // local variable is not asked for a name here.
    if (mustName && reference.Mode == 0 && !reference.Constance) faults.Add("{} names no scene object", name);
}

}  // namespace QuorvelGameKit
