/*
 * Toggles the console before and after its prefab is written and looks the clone up by its scene
 * path.
 */
#include "app/support/d.h"
#include "runtime/scene/scene.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using Consolette = test::RuntimeTest;

TEST_F(Consolette, IsToggledAndNeverShownTwice) {
    D::CheckConsolette();
    package.Write("builtin/resources/Consolette.prefab", "{}");
    D::CheckConsolette();
    EXPECT_TRUE(Scene::FindObject("/Consolette(Clone)"));
    // A second copy made here would outlive the next toggle and still be found.
    D::LoadConsolette();
    D::CheckConsolette();
    EXPECT_FALSE(Scene::FindObject("/Consolette(Clone)"));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace velk
