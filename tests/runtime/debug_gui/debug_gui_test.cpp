#include "runtime/debug_gui/debug_gui.h"

#include <gmock/gmock.h>

#include "base/errors.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/input/input.h"
#include "runtime/system/screen.h"
#include "tests/support/pixel_test.h"

namespace velk {
namespace {

using Kind = DebugGui::Control::Kind;

class DebugGuiTest : public test::RuntimeTest {
protected:
    // The GUI outlives the test: its pass must not call into a test that has ended.
    ~DebugGuiTest() override { DebugGui::Unsubscribe(m_handler); }

    void Draw(std::function<void()> pass) {
        m_pass = std::move(pass);
        DebugGui::Subscribe(m_handler);
    }

    void RunInjected() {
        while (DebugGui::PendingInjections() > 0)
            frames.Step();
    }

private:
    std::function<void()> m_pass;
    Action<> m_handler{[this] { m_pass(); }};
};

TEST_F(DebugGuiTest, AButtonIsTrueOnlyInThePassWhereItsClickEnds) {
    std::vector<std::int64_t> clicks;
    int passes = 0;
    Draw([&] {
        ++passes;
        if (DebugGui::Button({100, 50, 200, 40}, "Open"))
            clicks.push_back(passes);
        DebugGui::Button({100, 100, 200, 40}, "Open");  // the same label elsewhere is another button
    });
    frames.Step();
    ASSERT_EQ(DebugGui::DrawnControls().size(), 2u);
    EXPECT_EQ(DebugGui::DrawnControls()[0].rect, (Rect{100, 50, 200, 40}));

    DebugGui::InjectClick({150, 70});
    RunInjected();
    frames.StepFrames(2);
    EXPECT_THAT(clicks, testing::ElementsAre(passes - 2));

    DebugGui::InjectClick({150, 10});  // beside it
    RunInjected();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(DebugGuiTest, TheRealMouseClicksFromTheBottomLeftOfTheScreen) {
    int clicks = 0;
    Draw([&] { clicks += DebugGui::Button({0, 0, 100, 10}, "top"); });
    frames.Step();
    // Input counts rows from the bottom: row 714 of a 720-row screen is the sixth from the top.
    Input::Push(Input::MouseMove{{50, static_cast<float>(Screen::Height - 6)}});
    frames.Step();
    Input::Push(Input::MouseChange{MouseButton::Left, true});
    frames.Step();
    Input::Push(Input::MouseChange{MouseButton::Left, false});
    frames.StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DebugGuiTest, AFingerTapsTheScreenButATouchPadsFingerLeavesTheMouseInCharge) {
    int clicks = 0;
    Draw([&] { clicks += DebugGui::Button({0, 0, 100, 10}, "top"); });
    frames.Step();
    // Fingers count from the screen's bottom edge up to its height, unlike the mouse's rows: this one is at the top.
    const Vector2 top(50, static_cast<float>(Screen::Height));
    Input::Push(Touch{1, TouchPhase::Began, top});
    Input::Push(Touch{1, TouchPhase::Ended, top});
    frames.StepFrames(3);
    EXPECT_EQ(clicks, 1);

    // A finger on a touch pad is not on the screen; the mouse that it moves clicks.
    Input::Push(Input::MouseMove{{50, static_cast<float>(Screen::Height - 6)}});
    Input::Push(Touch{2, TouchPhase::Began, {600, 300}, true});
    frames.Step();
    Input::Push(Input::MouseChange{MouseButton::Left, true});
    frames.Step();
    Input::Push(Input::MouseChange{MouseButton::Left, false});
    frames.StepFrames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DebugGuiTest, ASliderReturnsItsInputUntilDragged) {
    float value = 7;  // outside the range: kept, not clamped, while untouched
    Draw([&] { value = DebugGui::HorizontalSlider({0, 0, 400, 30}, value, 0, 2); });
    frames.StepFrames(3);
    EXPECT_EQ(value, 7);

    DebugGui::InjectDrag({10, 15}, {200, 15});
    RunInjected();
    EXPECT_NEAR(value, 1, 0.05);
    frames.StepFrames(2);
    EXPECT_NEAR(value, 1, 0.05);
}

TEST_F(DebugGuiTest, ScrollViewContentLinesUpWithTheScreenUntilScrolled) {
    Vector2 offset;
    bool clicked = false;
    const GuiStyle vertical{.fixedWidth = 120};
    Draw([&] {
        offset = DebugGui::BeginScrollView({0, 100, 400, 200}, offset, {0, 100, 300, 1000}, {}, vertical);
        clicked |= DebugGui::Button({0, 150, 300, 40}, "row");
        DebugGui::EndScrollView();
    });
    frames.Step();
    EXPECT_EQ(DebugGui::FindControl("row")->rect, (Rect{0, 150, 300, 40}));

    offset = {0, 30};
    frames.StepFrames(2);
    EXPECT_EQ(offset, Vector2(0, 30));
    EXPECT_EQ(DebugGui::FindControl("row")->rect, (Rect{0, 120, 300, 40}));
    DebugGui::InjectClick({100, 140});
    RunInjected();
    EXPECT_TRUE(clicked);

    // The 120-pixel vertical bar takes the right of the area: a drag on it scrolls.
    DebugGui::InjectDrag({340, 110}, {340, 290});
    RunInjected();
    EXPECT_GT(offset.y, 30);
}

TEST_F(DebugGuiTest, ControlsOutsideThePassThrowAndAThrowingHandlerLeavesTheNextPassWhole) {
    EXPECT_THROW(DebugGui::Button({0, 0, 10, 10}, "x"), InvalidOperationException);
    bool fail = true;
    Draw([&] {
        DebugGui::color = {1, 1, 0, 1};
        DebugGui::BeginScrollView({0, 0, 100, 100}, {}, {0, 0, 100, 400}, {}, {});
        if (fail)
            throw InvalidOperationException("drawing failed");
        DebugGui::Label({0, 10, 100, 20}, "inside");
        DebugGui::EndScrollView();
    });
    frames.Step();
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("drawing failed")));
    fail = false;
    frames.Step();
    ASSERT_NE(DebugGui::FindControl("inside"), nullptr);
    EXPECT_EQ(DebugGui::FindControl("inside")->color, (Color{1, 1, 0, 1}));
}

class DebugGuiPixels : public test::PixelTest {
protected:
    DebugGuiPixels() : PixelTest(64) {}
    ~DebugGuiPixels() override { DebugGui::Unsubscribe(m_pass); }

    void Draw(Action<> pass) {
        m_pass = std::move(pass);
        DebugGui::Subscribe(m_pass);
    }

private:
    Action<> m_pass;
};

TEST_F(DebugGuiPixels, ControlsAreDrawnOverTheScreenInTheirTint) {
    Draw([] {
        DebugGui::color = {1, 1, 0, 1};
        DebugGui::Button({0, 0, 64, 32}, "");
        DebugGui::color = Color::White();
        DebugGui::BeginScrollView({0, 32, 64, 32}, {}, {0, 32, 64, 32}, {}, {});
        DebugGui::Button({0, 48, 64, 64}, "");  // cut off at the view's bottom edge
        DebugGui::EndScrollView();
    });
    DrawFrame();
    const Bitmap picture = DrawFrame();
    // Bitmaps run from the bottom: the top half is the yellow-tinted button, dark yellow on black.
    const Color32 top = picture.PixelAt(32, 48), upper = picture.PixelAt(32, 20), lower = picture.PixelAt(32, 8);
    EXPECT_GT(top.r, 40);
    EXPECT_EQ(top.r, top.g);
    EXPECT_EQ(top.b, 0);
    EXPECT_EQ(upper, (Color32{0, 0, 0, 255}));
    EXPECT_GT(lower.r, 40);
    EXPECT_EQ(lower.r, lower.b);
}

TEST_F(DebugGuiPixels, ScrollBarsTakeTheTintToo) {
    Color tint = {1, 1, 0, 1};
    Draw([&] {
        DebugGui::color = tint;
        DebugGui::BeginScrollView({0, 0, 64, 64}, {}, {0, 0, 32, 640}, {}, {.fixedWidth = 16});
        DebugGui::EndScrollView();
    });
    DrawFrame();
    const Bitmap tinted = DrawFrame();
    // The bar runs down the right 16 pixels: its grab at the top, its track below.
    for (const int y : {60, 8}) {
        const Color32 bar = tinted.PixelAt(56, y);
        EXPECT_GT(bar.r, 10) << y;
        EXPECT_EQ(bar.r, bar.g) << y;
        EXPECT_EQ(bar.b, 0) << y;
    }
    tint = Color::White();
    DrawFrame();
    const Color32 plain = DrawFrame().PixelAt(56, 8);
    EXPECT_GT(plain.b, 10);
    EXPECT_EQ(plain.r, plain.b);
}

TEST_F(DebugGuiPixels, ACharacterOutsideTheCommonOnesIsDrawnFromTheNextPassOn) {
    // "帧" is not among the common Chinese characters; until the atlas has it, it shows as the missing glyph.
    std::string text = "帧";
    Draw([&] { DebugGui::Label({0, 0, 64, 64}, text); });
    DrawFrame();
    const Bitmap drawn = DrawFrame();
    text = "\xEF\xBF\xBD";
    DrawFrame();
    const Bitmap missing = DrawFrame();
    EXPECT_NE(drawn.pixels, missing.pixels);
}

}  // namespace
}  // namespace velk
