/*
 * Loads scenes from the test data folder and asks for paths across them, to check that navigation
 * works on content from files as it does on objects made in code. The component types are
 * registered first, then the asset folder is chosen, and only then is a scene loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "NavigationTestScene.h"
#include "TestContext.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneManager.h"

namespace engine::navigation {
namespace {

using engine::testing::TestContext;
using testing::ExpectPathAround;
using testing::Footprint;

const std::filesystem::path kContent = std::filesystem::path(QUORVEL_SOURCE_DIR) / "tests/data/navigation";

TEST(NavigationContentTest, ALoadedSceneIsNavigableWithTheProjectsAgent) {
    RegisterRenderingTypes(TypeRegistry::Global());
    RegisterPhysics3DTypes(TypeRegistry::Global());
    RegisterNavigationTypes(TypeRegistry::Global());
    TestContext context;
    context.UseAssets(kContent);
    ContentErrors errors;
    // Without a loaded scene the queries below would be meaningless, so a failed load ends the
    // test and prints the collected errors.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Arena", LoadSceneMode::Single, errors))
        << JoinErrors(errors);
    const Vector3 from(3, 0, 4), to(17, 0, 4);
    NavMeshPath path;
    ASSERT_TRUE(CalculatePath(from, to, AllAreas, path));
    // project.json asks for an agent of radius 1.
    ExpectPathAround(path, from, to, Footprint{9, 11, 0, 16}, 1.0f);

    // LoadSceneMode::Single replaces the Arena scene, and the next query must no longer see its
    // walls.
    ASSERT_TRUE(World::FindSystem<SceneSystem>()->LoadNow("Open", LoadSceneMode::Single, errors)) << JoinErrors(errors);
    ASSERT_TRUE(CalculatePath(from, to, AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u) << "the walls went with the scene";
}

}  // namespace
}  // namespace engine::navigation
