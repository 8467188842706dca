/*
 * Checks custom graphics by what they produce: vertex colours and positions, hit tests, forwarded
 * contacts and the sprite shown in each frame. `CustomGraphics` gives every test a fresh object
 * with a rectangle, to which the component under test is added. `FrameAnimation` needs more, as
 * its sprites are loaded by name: a packed world is started first, then the test decides when each
 * load is answered and steps frame by frame to see what is shown.
 */
#include "runtime/graphics/components/camera.h"
#include "runtime/system/screen.h"
#include "runtime/ui/text/text.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"
#include "ui/graphics/animated_image.h"
#include "ui/graphics/collider_2d_helper.h"
#include "ui/graphics/gradient_segment.h"
#include "ui/graphics/polygon_image.h"
#include "ui/graphics/polygon_ui_collider.h"
#include "ui/graphics/ui_text_spacing.h"
#include "ui/root/zogui_tools.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using ZoGUI::AnimatedImage;
using ZoGUI::GradientSegment;

class CustomGraphics : public RuntimeTest {
protected:
    const Ref<SceneObject> object = SceneObject::Create();
    const Ref<UiRect> rect = UiRect::Of(object);
};

// Red runs from 200 at one end to 0 at the other, and changes only inside the band. A vertex at 15
// is halfway and gets 100, while -1 and 31 lie outside and get the plain end values. With no
// segments there is no blending, and the vertex keeps 255. A length of 5 leaves less than one unit
// for each of ten segments and must still give 0.
TEST_F(CustomGraphics, AGradientBlendsOnlyWithinItsBand) {
    using enum GradientSegment::GradientType;
    const struct {
        GradientSegment::GradientType type;
        float length, segments;
        Vector3 at;
        int red;
    } cases[] = {
        {Top2Bottom, 105, 10, {0, -1, 0}, 0},   {Top2Bottom, 105, 10, {0, 15, 0}, 100},
        {Top2Bottom, 105, 10, {0, 31, 0}, 200}, {Right2Left, 105, 10, {15, 99, 0}, 100},
        {Top2Bottom, 105, 0, {0, -1, 0}, 255},  {Top2Bottom, 5, 10, {0, 0, 0}, 0},
    };
    for (const auto& row : cases) {
        // The other side is 999 long, so a gradient that measured the wrong one would miss the
        // expected values.
        rect->SetSizeDelta(row.type == Top2Bottom ? Vector2(999, row.length) : Vector2(row.length, 999));
        const Ref<GradientSegment> gradient = object->AddComponent<GradientSegment>();
        gradient->gradientType = row.type;
        gradient->fromColor.r = 200;
        gradient->segmentCount = row.segments;
        gradient->fromStartsegment = 3;
        gradient->toEndsegment = 5;
        MeshData mesh{{{row.at}}};
        gradient->ModifyMesh(mesh);
        // The pointer difference prints the row's index when a check fails.
        EXPECT_EQ(mesh.vertices[0].color.r, row.red) << &row - cases;
    }
}

TEST_F(CustomGraphics, APolygonsCornersGoCounterClockwiseFromTheTop) {
    rect->SetSizeDelta({300, 100});
    const Ref<PolygonImage> polygon = object->AddComponent<PolygonImage>();
    // Five triangles of three indices each, before any shape has been set.
    EXPECT_EQ(polygon->GetMesh().indices.size(), 15u);

    // Each number scales one corner's distance from the centre, where 1 is half the shorter side,
    // here 50. Counter-clockwise from the top this gives (0, 50), (-25, 0), the centre itself and
    // (100, 0). A factor of 2 isn't cut off at the rectangle.
    polygon->SetPolygon({1, 0.5f, 0, 2});
    const std::vector<Vertex> stream = polygon->GetMesh().TriangleStream();
    ASSERT_EQ(stream.size(), 12u);
    // Each triangle starts at the centre. The first goes on to the second corner and then the top
    // one, the last from the top corner to the fourth, which closes the ring.
    const std::pair<int, Vector3> corners[] = {
        {0, {}}, {1, {-25, 0, 0}}, {2, {0, 50, 0}}, {10, {0, 50, 0}}, {11, {100, 0, 0}}};
    for (const auto& [index, position] : corners)
        EXPECT_THAT(stream[index].position, IsNear(position));

    // Two numbers can't span a polygon, and the mesh then has four vertices.
    polygon->SetPolygon({1, 1});
    EXPECT_EQ(polygon->GetMesh().vertices.size(), 4u);
}

TEST_F(CustomGraphics, OnlyPointsInsideTheColliderHit) {
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the screen's height makes one world unit as large as one pixel, so offsets from the
    // middle can be read as collider coordinates.
    camera->orthographicSize = Screen::Height / 2;
    camera->GetTransform()->SetPosition({0, 0, -10});
    const Vector2 middle = camera->PixelSize() / 2;
    const Ref<Graphic> graphic = object->AddComponent<Graphic>();
    object->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {40, 0}, {0, 40}};
    const Ref<ZoGUI::PolygonUICollider> filter = object->AddComponent<ZoGUI::PolygonUICollider>();
    // The filter accepts nothing until it has had its first frame.
    EXPECT_FALSE(graphic->Hits(middle + Vector2(10, 10), camera));
    frames.Step();
    EXPECT_TRUE(graphic->Hits(middle + Vector2(10, 10), camera));
    // Inside the triangle's bounding box but beyond its slanted side, as 30 + 30 exceeds 40.
    EXPECT_FALSE(graphic->Hits(middle + Vector2(30, 30), camera));
    // Taken as a world position, (10, 10) would lie inside, but without a camera there is no hit.
    EXPECT_FALSE(filter->AcceptsHit({10, 10}, {}));
}

// Six contacts are sent and only three slots are filled. The others must be passed over quietly,
// and a collision must not reach a trigger's slot or the reverse.
TEST_F(CustomGraphics, ContactsReachTheSlotsOfTheirKind) {
    std::string heard;
    const Ref<ZoGUI::Collider2DHelper> helper = object->AddComponent<ZoGUI::Collider2DHelper>();
    helper->onCollisionEnter2D = [&](const Contact2D&) { heard += "bump "; };
    helper->onCollisionExit2D = [&](const Contact2D&) { heard += "part "; };
    helper->onTriggerStay2D = [&](const Ref<PolygonCollider2D>&) { heard += "linger"; };
    using enum Contact2D::Phase;
    for (const bool isTrigger : {false, true})
        for (const Contact2D::Phase phase : {Enter, Stay, Exit})
            helper->OnContact({phase, isTrigger, {}});
    EXPECT_EQ(heard, "bump part linger");
}

// A line of n letters grows by (n - 1) * 2. Centred, "hello" gains 8 and starts 4 further left;
// left-aligned text keeps its first letter in place and right-aligned text its last. Spaces count
// as letters, while tags and line breaks don't, and each line starts afresh.
TEST_F(CustomGraphics, LettersSpreadAboutEachLinesAlignment) {
    const struct {
        const char* text;
        Alignment alignment;
        std::vector<float> shifts;
    } cases[] = {
        {"hello", Alignment::MiddleCenter, {-4, -2, 0, 2, 4}},
        {"a 剑\n\nxy", Alignment::UpperLeft, {0, 2, 4, 0, 2}},
        {"<b>ab</b>\nc", Alignment::LowerRight, {-2, 0, 0}},
    };
    const Ref<Text> text = object->AddComponent<Text>();
    const Ref<UITextSpacing> spacing = object->AddComponent<UITextSpacing>();
    spacing->Spacing = 2;
    for (const auto& row : cases) {
        text->SetText(row.text);
        text->SetAlignment(row.alignment);
        spacing->SetEnabled(false);
        // A copy, because enabling the spacing again rebuilds the mesh.
        const std::vector<Vertex> plain = text->GetMesh().vertices;
        spacing->SetEnabled(true);
        // Four vertices make up one letter, so vertex i belongs to letter i / 4.
        ASSERT_EQ(plain.size(), row.shifts.size() * 4);
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_NEAR(text->GetMesh().vertices[i].position.x - plain[i].position.x, row.shifts[i / 4], 1e-3)
                << row.text;
    }
}

class FrameAnimation : public RuntimeTest {
protected:
    FrameAnimation() {
        world.Pack();
        world.Start();
        frames.Step();
        // Kept in an optional so that it can be created after the world has started. As the later
        // member it is also destroyed before the world.
        resources.emplace();
    }

    /// One picture a frame, each named by one letter.
    Ref<AnimatedImage> Create(std::string_view letters, int loop, float delay = 0) {
        // The fields are filled in before the component is attached to an object, so it starts
        // with its names and speed complete.
        const Ref<AnimatedImage> image = Component::CreateInstance<AnimatedImage>();
        for (const char letter : letters)
            image->nameList.emplace_back(1, letter);
        image->fps = 32;
        image->loop = loop;
        image->delay = delay;
        return SceneObject::Create()->Attach(image).As<AnimatedImage>();
    }

    void Deliver(std::string_view letters) {
        for (const char letter : letters) {
            const Ref<Sprite> sprite = MakeRef<Sprite>(Texture2D::White());
            sprite->SetName({letter});
            resources->Deliver({letter}, sprite);
        }
    }

    // Steps before looking, so the first letter is what is shown one frame after the call. A
    // missing sprite is written as "-".
    std::string Watch(const Ref<AnimatedImage>& image, std::size_t count) {
        std::string shown;
        while (shown.size() < count) {
            frames.Step();
            shown += image->GetSprite() ? image->GetSprite()->Name() : "-";
        }
        return shown;
    }

    PackedWorld world;
    std::optional<ScriptedResources> resources;
};

// The first name is the resting picture and not part of a pass. The first step already moves on to
// 1, so three passes of 0123 read 123, 0123, 0123, and then 3 stays. A delay of two frames holds
// the last picture that much longer between passes. -1 repeats without end, and 0 never leaves the
// resting picture.
TEST_F(FrameAnimation, PlaysWholePasses) {
    const struct {
        const char* names;
        int loop;
        float delay;
        std::string_view shown;
    } cases[] = {
        {"S0123", 1, 0, "12333"},
        {"S0123", 3, 0, "1230123012333"},
        {"S012", 2, 2.0f / 32, "122201222"},
        {"S010", -1, 0, "10010010"},
        {"S012", 0, 0, "SSS"},
        {"S0", 2, 0, "000"},
        {"S", -1, 0, "SSS"},
        {"", -1, 0, "---"},
    };
    for (const auto& row : cases) {
        const Ref<AnimatedImage> image = Create(row.names, row.loop, row.delay);
        Deliver(row.names);
        EXPECT_EQ(Watch(image, row.shown.size()), row.shown) << row.names << " x " << row.loop;
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Playing waits for the last sprite: with 0 missing, the resting picture stays although S and 1
// are there.
TEST_F(FrameAnimation, WaitsForEverySpriteAndReleasesEachOnce) {
    const Ref<AnimatedImage> image = Create("S01", 1);
    EXPECT_EQ(image->GetSprite(), ZoGUI::ZoGUITools::GetEmptySprite());
    Deliver("S1");
    EXPECT_EQ(Watch(image, 3), "SSS");
    Deliver("0");
    EXPECT_EQ(Watch(image, 2), "11");
    // Starts over from 0, and at half the speed each picture now lasts two frames.
    image->SetFPS(16);
    EXPECT_EQ(Watch(image, 2), "01");

    DestroyNow(image);
    const auto releasedOnce = testing::Field(&ScriptedResources::Load::releases, 1);
    EXPECT_THAT(resources->loads, ElementsAre(releasedOnce, releasedOnce, releasedOnce));
}

}  // namespace
}  // namespace velk::test
