/*
 * Provides the common fixture for the variable tests and a guard that turns failed engine
 * assertions into exceptions. The builders return ready-made variables and references, and a test
 * then adjusts fields on them before reading.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestContext.h"
#include "engine/core/Assert.h"
#include "engine/core/DataAsset.h"
#include "engine/reflection/TypeRegistry.h"
#include "kit/variables/FloatReference.h"
#include "kit/variables/FloatVariable.h"
#include "kit/variables/SubFloatReference.h"
#include "kit/variables/VariablesTypes.h"

namespace QuorvelGameKit::testing {

// A fresh world with the shared-value types registered, and builders for the usual sources.
class VariablesTest : public ::testing::Test {
protected:
    // Runs before each test body. A derived fixture with its own SetUp has to call this one first.
    void SetUp() override { RegisterVariablesTypes(engine::TypeRegistry::Global()); }

    template <typename T>
    static T* Make() {
        // The caller gets a plain pointer, and the tests never delete it.
        return engine::DataAsset::CreateInstance<T>();
    }

    static FloatVariable* StoredFloat(float value) {
        auto* variable = Make<FloatVariable>();
        variable->Value = value;
        return variable;
    }
    static FloatVariable* RandomFloat(float min, float max) {
        auto* variable = Make<FloatVariable>();
        variable->Type = FloatVariable::VariableGetTypeEnum::FromRandomRange;
        variable->Min = Constant(min);
        variable->Max = Constant(max);
        return variable;
    }

    // Only the value is set: a new reference reads FloatValue as long as Mode and Advanced are
    // left alone.
    static FloatReference Constant(float value) {
        FloatReference reference;
        reference.FloatValue = value;
        return reference;
    }
    static FloatReference Named(FloatVariable* variable) {
        FloatReference reference;
        reference.Mode = 1;
        reference.FloatObject = variable;
        return reference;
    }
    // Each read of this reference uses up one scripted draw, so a test has to count it among its
    // draws.
    static FloatReference RandomBetween(float min, float max) {
        FloatReference reference;
        reference.Advanced = true;
        reference.Type = FloatReference::MathTypeEnum::Random;
        reference.Min = SubConstant(min);
        reference.Max = SubConstant(max);
        return reference;
    }

    static SubFloatReference SubConstant(float value) {
        SubFloatReference sub;
        sub.Constance = value;
        return sub;
    }
    static SubFloatReference SubNamed(FloatVariable* variable) {
        SubFloatReference sub;
        // Type is a flag here, not an enum: false selects Variable, and SubConstant leaves it at
        // its initial value to use Constance.
        sub.Type = false;
        sub.Variable = variable;
        return sub;
    }

    // Constructed before the members of derived fixtures and destroyed after them, so they can
    // create engine objects in their initialisers.
    engine::testing::TestContext context;
};

// Turns the loud stop of a programming error (a dead handle dereferenced) into an exception the
// test can expect.
class ThrowingAsserts {
public:
    ThrowingAsserts() {
        // The exception has to travel through the code under test to reach EXPECT_THROW; a
        // noexcept function on the way would end the program instead.
        engine::SetAssertHandler([](const std::string& message, const char*, int) { throw std::logic_error(message); });
    }
    ~ThrowingAsserts() { engine::ResetAssertHandler(); }
    // A copy would reset the handler when destroyed, while the first guard was still meant to be
    // active.
    ThrowingAsserts(const ThrowingAsserts&) = delete;
    ThrowingAsserts& operator=(const ThrowingAsserts&) = delete;
};

}  // namespace QuorvelGameKit::testing
