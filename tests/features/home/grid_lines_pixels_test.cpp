/*
 * Draws a small grid from above with its lines off, on and off again, and checks the pixels: no
 * green without the lines, about the expected number of green pixels with them, and a dark cell
 * middle.
 */
#include <cstdlib>

#include "base/io/file.h"
#include "features/home/grid/grid_xz.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/pixel_test.h"

namespace velk::ZoEGame {
namespace {

class GridLines : public test::PixelTest {
protected:
    GridLines() : PixelTest(33) {}
};

TEST_F(GridLines, TheLinesShowGreenOnEveryCellEdgeSeenFromAbove) {
    // 4 x 4 cells of 2 from the origin, seen straight down: a cell edge every 8 pixels.
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // Over the middle of the grid, which spans 0 to 8 on both axes.
    camera->GetTransform()->SetPosition({4, 10, 4});
    camera->GetTransform()->SetEulerAngles({90, 0, 0});
    camera->orthographic = true;
    // Shows 8.25 units over 33 pixels, 0.25 a pixel. The edges at 0, 2, 4, 6 and 8 then fall on
    // the centres of pixels 0, 8, 16, 24 and 32, not between two pixels.
    camera->orthographicSize = 4.125f;
    GridXZ grid(4, 4, 2, {}, {});
    EXPECT_EQ(Sketch(DrawFrame()).find('g'), std::string::npos) << "nothing before the lines are shown";
    grid.GridLine(true);
    const Bitmap picture = DrawFrame();
    if (const char* folder = std::getenv("VELK_HOME_PICTURES"))
        File::Replace(std::string(folder) + "/grid_lines.png", picture.EncodePng());
    int green = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            green += picture.PixelAt(x, y).g > 127 && picture.PixelAt(x, y).r < 64;
    // Five lines each way, 33 pixels long, crossing in 25 pixels.
    EXPECT_NEAR(green, 5 * 33 * 2 - 25, 40);
    EXPECT_LT(picture.PixelAt(4, 4).g, 64) << "the middle of a cell stays dark";
    grid.GridLine(false);
    EXPECT_EQ(Sketch(DrawFrame()).find('g'), std::string::npos);
}

}  // namespace
}  // namespace velk::ZoEGame
