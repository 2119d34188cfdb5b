/*
 * Checks two components that flash renderers by swapping in a hit material and later giving each
 * renderer its own material back. The first changes materials in the frame after HitEffect and
 * adds up frame time in _tang until it reaches _Interval; the second changes them at once and ends
 * the flash with a timer. Both fixtures fill in the component while its object is inactive, then
 * activate it. The tests step frames with Tick and compare each renderer's sharedMaterial, also
 * when objects go inactive or are destroyed mid-flash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedbackTest.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "kit/combat/MeshHitEffect.h"
#include "kit/combat/MeshHitEffectAdvance.h"

namespace QuorvelGameKit::testing {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

// 0.1 s frames: the flash's accumulated time reaches exactly 0.2 (0.1f + 0.1f is 0.2f).
class MeshHitEffectTest : public FeedbackTest {
protected:
    MeshHitEffectTest() : FeedbackTest(0.1f) {}

    // The fields are set before the activation because that is when the first renderer's material
    // is noted in _originalMaterial, with no frame needed. Renderers must therefore already show
    // their own material when they are passed in.
    MeshHitEffect* Effect(std::vector<MeshRenderer*> renderers) {
        GameObject* object = GameObject::Create("Flasher");
        object->SetActive(false);
        auto* effect = object->AddComponent<MeshHitEffect>();
        effect->_Interval.FloatValue = 0.2f;
        effect->_hitMaterial = hit;
        for (MeshRenderer* renderer : renderers) effect->_Meshes.emplace_back(renderer);
        object->SetActive(true);
        return effect;
    }

    Material* hit = Material::Create("Hit", engine::Color::red());
    Material* skin = Material::Create("Skin");
    Material* metal = Material::Create("Metal");
};

TEST_F(MeshHitEffectTest, ShowsTheHitMaterialFromTheNextStepUntilTheTimeHasReachedTheInterval) {
    MeshRenderer* a = Renderer("A", skin);
    MeshRenderer* b = Renderer("B", skin);
    MeshHitEffect* effect = Effect({a, b});
    EXPECT_EQ(effect->_originalMaterial.Get(), skin);
    context.Tick();
    effect->HitEffect();
    EXPECT_EQ(a->sharedMaterial(), skin) << "nothing changes before the next frame";
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), hit);
    EXPECT_EQ(b->sharedMaterial(), hit);
    EXPECT_FLOAT_EQ(effect->_tang, 0.1f);
    // Trace for an interval of 0.2: the first frame swaps and brings _tang to 0.1, the second
    // brings it to 0.2 and still shows the hit material, and the third finds the time used up,
    // restores the materials and resets _tang to 0.
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), hit) << "the step at which the time reaches 0.2";
    EXPECT_EQ(effect->_tang, 0.2f);
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_EQ(b->sharedMaterial(), skin);
    EXPECT_FALSE(effect->_start);
    EXPECT_EQ(effect->_tang, 0.0f);
    EXPECT_EQ(hit->color, engine::Color::red()) << "materials are swapped, never edited";
    EXPECT_EQ(skin->color, engine::Color::white());
}

TEST_F(MeshHitEffectTest, ANewHitDuringAFlashStartsItAgain) {
    MeshRenderer* a = Renderer("A", skin);
    MeshHitEffect* effect = Effect({a});
    effect->HitEffect();
    context.Tick(2);
    // Two frames have brought the time to 0.2, so the next frame would end the flash. The new hit
    // starts the count over: frames 3 and 4 still show the hit material and frame 5 restores.
    effect->HitEffect();
    context.Tick(2);
    EXPECT_EQ(a->sharedMaterial(), hit);
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), skin);
}

// Each renderer gets back what it showed, not the first renderer's material.
TEST_F(MeshHitEffectTest, RenderersWithDifferentMaterialsEachGetTheirOwnBack) {
    MeshRenderer* a = Renderer("A", skin);
    MeshRenderer* b = Renderer("B", metal);
    MeshHitEffect* effect = Effect({a, b});
    effect->HitEffect();
    // Three frames are one whole flash: two with the hit material and one that restores.
    context.Tick(3);
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_EQ(b->sharedMaterial(), metal);
}

TEST_F(MeshHitEffectTest, DeactivationMidFlashGivesTheMaterialsBackAndADestroyedRendererIsSkipped) {
    MeshRenderer* a = Renderer("A", skin);
    MeshRenderer* b = Renderer("B", metal);
    MeshHitEffect* effect = Effect({a, b});
    effect->HitEffect();
    context.Tick();
    // The entry for b stays in _Meshes but its renderer is gone, so the restore caused by the
    // deactivation has to pass over it and still reach a.
    engine::Object::DestroyImmediate(b->gameObject());
    effect->gameObject()->SetActive(false);
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_FALSE(effect->_start);
    effect->gameObject()->SetActive(true);
    // As many frames as a whole flash needs, so one that resumed on activation would show up here.
    context.Tick(3);
    EXPECT_EQ(a->sharedMaterial(), skin) << "no flash comes back with the object";

    effect->HitEffect();
    context.Tick();
    ASSERT_EQ(a->sharedMaterial(), hit);
    // No frame runs between the destruction and the check, so the material must be given back
    // during the destruction itself.
    engine::Object::DestroyImmediate(effect->gameObject());
    EXPECT_EQ(a->sharedMaterial(), skin) << "destroyed mid-flash";
}

TEST_F(MeshHitEffectTest, WithoutRenderersOrHitMaterialNothingFlashesAndTheChecksSaySo) {
    MeshHitEffect* empty = Effect({});
    empty->HitEffect();
    context.Tick(3);
    MeshRenderer* a = Renderer("A", skin);
    MeshHitEffect* unset = Effect({a});
    // Both changes come after the activation: the hit material is taken away, and an unset entry
    // is added at index 1, behind the real renderer. They account for the two warnings of this
    // component.
    unset->_hitMaterial = nullptr;
    unset->_Meshes.emplace_back();
    unset->HitEffect();
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_FALSE(unset->_start);

    std::vector<std::string> warnings;
    // Both components append to the same vector, so the expected texts stand in the order of these
    // two calls.
    empty->CollectWarnings(warnings);
    unset->CollectWarnings(warnings);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"_Meshes is empty: nothing flashes", "_hitMaterial is not set: nothing flashes",
                                        "_Meshes[1] is not set: it is skipped"}));
}

// Two flashes with one hit material on one renderer: whichever ends last, the renderer ends on
// its own material.
TEST_F(MeshHitEffectTest, OverlappingFlashesOnOneRendererLeaveItsOwnMaterial) {
    MeshRenderer* a = Renderer("A", metal);
    MeshHitEffect* first = Effect({a});
    MeshHitEffect* second = Effect({a});
    second->_Interval.FloatValue = 0.4f;
    first->HitEffect();
    context.Tick();
    // The renderer already shows the hit material when the second flash begins, so taking that for
    // its own would leave it red for good. The first flash ends in frame 3; the second shows
    // through frames 2 to 5 and ends in frame 6, the last one ticked.
    second->HitEffect();
    context.Tick(5);
    EXPECT_EQ(a->sharedMaterial(), metal);
}

// Frames of 1/32 s: the 0.1 s timer steps four times (to 0.125) and times out in the fifth frame.
class MeshHitEffectAdvanceTest : public FeedbackTest {
protected:
    // 1/32 is exact in binary floating point, so the added frame times carry no rounding error and
    // the frame counts below are firm.
    MeshHitEffectAdvanceTest() : FeedbackTest(1.0f / 32.0f) {}

    engine::SkinnedMeshRenderer* Skinned(const char* name, Material* material) {
        auto* renderer = GameObject::Create(name)->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->sharedMaterial(material);
        return renderer;
    }
    // Filled in while inactive, like the other fixture's effect. No interval is set, so the flash
    // lasts the component's own tenth of a second.
    MeshHitEffectAdvance* Effect(std::vector<engine::SkinnedMeshRenderer*> renderers) {
        GameObject* object = GameObject::Create("Flasher");
        object->SetActive(false);
        auto* effect = object->AddComponent<MeshHitEffectAdvance>();
        effect->_hitMaterial = hit;
        for (auto* renderer : renderers) effect->_Meshes.emplace_back(renderer);
        object->SetActive(true);
        return effect;
    }

    Material* hit = Material::Create("Hit", engine::Color::red());
    Material* skin = Material::Create("Skin");
    Material* metal = Material::Create("Metal");
};

TEST_F(MeshHitEffectAdvanceTest, FlashesAtOnceAndGivesEachRendererItsOwnMaterialBackAfterATenth) {
    auto* a = Skinned("A", skin);
    auto* b = Skinned("B", metal);
    MeshHitEffectAdvance* effect = Effect({a, b});
    EXPECT_EQ(effect->_originalMaterial.Get(), skin);
    effect->HitEffect();
    EXPECT_EQ(a->sharedMaterial(), hit);
    EXPECT_EQ(b->sharedMaterial(), hit);
    context.Tick(4);
    EXPECT_EQ(a->sharedMaterial(), hit);
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_EQ(b->sharedMaterial(), metal);
}

TEST_F(MeshHitEffectAdvanceTest, ALaterFlashRunsItsFullTimeAndTheFirstTimerDoesNotCutIt) {
    auto* a = Skinned("A", skin);
    MeshHitEffectAdvance* effect = Effect({a});
    effect->HitEffect();
    context.Tick(3);
    // The first timer runs out in frame 5 and the second, started after frame 3, in frame 8. The
    // checks fall after frames 5, 7 and 8, and only the last may find the skin again.
    effect->HitEffect();
    context.Tick(2);  // the first timer has run out here
    EXPECT_EQ(a->sharedMaterial(), hit);
    context.Tick(2);
    EXPECT_EQ(a->sharedMaterial(), hit);
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), skin);
}

TEST_F(MeshHitEffectAdvanceTest, RunsAtItsMomentsAndEndsTheFlashWhenDeactivatedOrDestroyed) {
    auto* a = Skinned("A", skin);
    MeshHitEffectAdvance* effect = Effect({a});
    // Effect has already activated the object with the flag unset, so it is switched off and on
    // again to get an activation that sees the flag.
    effect->_OnEnable = true;
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
    ASSERT_EQ(a->sharedMaterial(), hit) << "flashed at activation";
    effect->gameObject()->SetActive(false);
    EXPECT_EQ(a->sharedMaterial(), skin);
    // Ten frames outlast the five a timer needs, so a timer left over from the ended flash would
    // have fired by now.
    context.Tick(10);
    EXPECT_EQ(a->sharedMaterial(), skin);

    effect->gameObject()->SetActive(true);
    // The activation has just put the hit material on a, and metal now replaces it. The following
    // hit must take metal, not the skin of the earlier flash, as the material to give back.
    a->sharedMaterial(metal);  // another skin since the first flash
    effect->HitEffect();
    engine::Object::Destroy(effect->gameObject());
    context.Tick();
    EXPECT_EQ(a->sharedMaterial(), metal);
    context.Tick(10);
    EXPECT_EQ(a->sharedMaterial(), metal) << "the orphaned timer calls nothing";
}

TEST_F(MeshHitEffectAdvanceTest, WithoutRenderersNothingHappensAndTheChecksSaySo) {
    MeshHitEffectAdvance* effect = Effect({});
    effect->HitEffect();
    // More frames than a flash takes, so a timer started for an empty list would also have run
    // out.
    context.Tick(8);
    std::vector<std::string> warnings;
    effect->CollectWarnings(warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"_Meshes is empty: nothing flashes"});
}

}  // namespace
}  // namespace QuorvelGameKit::testing
