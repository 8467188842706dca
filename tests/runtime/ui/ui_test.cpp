/*
 * Tests the UI by building scene objects on a canvas of 400 x 400, pushing touches, mouse moves
 * and keys into Input, and stepping frames. Results are read back as screen rectangles, text
 * layouts, meshes, pixels or logged errors. The Ui fixture holds the canvas with its event
 * handling and the helpers that add items and play gestures; Pixels builds on it with an offscreen
 * display and a camera canvas. Input is handled and the screen drawn as frames are stepped, so a
 * test steps after its changes and before it reads such results.
 */
#include "base/io/file.h"
#include "base/random.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/canvas/masks.h"
#include "runtime/ui/controls/input_field.h"
#include "runtime/ui/controls/loop_list.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/events/input_module.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/ui/layout/layout_group.h"
#include "runtime/ui/text/glyph_atlas.h"
#include "runtime/ui/text/linked_text.h"
#include "tests/support/runtime_test.h"

namespace velk {

// GoogleTest finds this by argument-dependent lookup, so it stands in velk itself and not in the
// unnamed namespace below. A failed comparison then shows the corner and the size.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.Min().ToString() << rect.Size().ToString();
}

namespace {

using testing::ElementsAre;

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLACK{0, 0, 0, 255};

/// An overlay of 400 x 400, so that its units are screen pixels.
class Ui : public test::RuntimeTest {
protected:
    Ui() {
        // The size is static and some tests change it, so it is set anew for each test, before the
        // canvas is made.
        Screen::Width = Screen::Height = 400;
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        Also<GraphicRaycaster>(canvas);
        // Both parts sit on the canvas's own object, where the test that switches input off looks
        // them up.
        Also<InputModule>(Also<EventSystem>(canvas));
    }

    // Adds a T to the scene object that carries `beside` and returns the new component, so calls
    // can be nested: the innermost component is added first.
    template <class T>
    static Ref<T> Also(const Ref<Component>& beside) {
        return beside->GetSceneObject()->AddComponent<T>();
    }

    /// `area` is from the parent's bottom left.
    template <class T = Image>
    Ref<T> Add(Rect area, const Ref<Component>& parent = {}) {
        // An empty parent stands for the canvas.
        const Ref<UiRect> rect = UiRect::Create("Item", parent ? parent->GetTransform() : canvas->GetTransform());
        // With both anchors at the parent's bottom left, the offsets are simply the area's two
        // corners: {0, -800, 100, 1000} gives (0, -800) and (100, 200).
        rect->SetAnchors({}, {});
        rect->SetOffsets(area.Min(), area.Max());
        return Also<T>(rect);
    }

    static Rect OnScreen(const Ref<Component>& component) {
        // Corners 0 and 2 lie opposite each other, bottom left and top right, so their difference
        // is the size.
        const auto corners = component->GetTransform().As<UiRect>()->WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    // Each call steps one frame, so every phase is handled in a frame of its own. Events pushed
    // beforehand, such as those of a second touch, go into the same step.
    void Finger(TouchPhase phase, Vector2 at) {
        Input::Push(Touch{0, phase, at});
        frames.Step();
    }

    // Plays a whole gesture: Began at the first point, Moved at the others and Ended at the last.
    // A path of one point is a tap. The path must not be empty.
    void Swipe(std::vector<Vector2> path) {
        // The first point is told by its address, not its value, so a path may repeat a point.
        for (const Vector2& point : path)
            Finger(&point == path.data() ? TouchPhase::Began : TouchPhase::Moved, point);
        Finger(TouchPhase::Ended, path.back());
    }

    /// The text's characters laid out: '|' for each that starts a line, '.' for the others.
    static std::string LineStarts(const Ref<Text>& text, const char* content) {
        text->SetText(content);
        std::string shape;
        // A character starts a line if its cell touches the rectangle's left edge, which holds for
        // text aligned to the left. Blanks and newlines have places too and get a mark.
        for (const auto& place : text->GetLayout().places)
            shape += place.cell.x == text->GetUiRect()->GetRect().x ? '|' : '.';
        return shape;
    }

    /// A text of size 20 in a rectangle `width` wide, and what tells where its lines start for each content.
    auto Wrapping(float width) {
        const Ref<Text> text = Add<Text>({0, 0, width, 200});
        text->SetFontSize(20);
        // The lambda holds its own reference to the text and so stays usable after this returns.
        return std::pair{text, [text](const char* content) { return LineStarts(text, content); }};
    }

    Ref<ScrollView> AddScrollView() {
        const auto scroll = Also<ScrollView>(Add({0, 0, 100, 200}));
        scroll->horizontal = false;
        // The content is 1000 high in a view of 200, with their tops level at -800 + 1000 = 200.
        // That leaves 800 units to scroll, all of them below the view.
        scroll->content = Add({0, -800, 100, 1000}, scroll)->GetUiRect();
        return scroll;
    }

    Ref<Canvas> canvas;
};

TEST_F(Ui, RectanglesFollowTheirAnchorsWhenTheScreenChanges) {
    const auto image = Add({});
    image->GetUiRect()->SetAnchors({0.5f, 0}, {1, 1});
    image->GetUiRect()->SetOffsets({10, 20}, {-30, -40});
    // Half to full width is 200 to 400, and the offsets 10 and -30 make that 210 to 370. Upwards
    // it runs from 20 to 400 - 40 = 360.
    EXPECT_EQ(OnScreen(image), (Rect{210, 20, 160, 340}));

    const auto scaler = Also<CanvasScaler>(canvas);
    scaler->mode = CanvasScaler::Mode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 400};
    Screen::Width = 800;
    frames.Step();
    // The scale follows the width, 800 / 400 = 2, and doubles the offsets: 400 + 20 = 420 to 800 -
    // 60 = 740 across, 40 to 400 - 80 = 320 upwards.
    EXPECT_EQ(OnScreen(image), (Rect{420, 40, 320, 280}));
}

TEST_F(Ui, OnlyWhatChangedIsRebuiltAndNeighboursShareADraw) {
    // Counts how often its mesh is built, to tell a rebuild from a mere move.
    struct Counting : Graphic {
        void BuildMesh(MeshData& mesh) override { ++builds, Graphic::BuildMesh(mesh); }
        int builds = 0;
    };
    const auto a = Add<Counting>({0, 0, 9, 9}), b = Add<Counting>({0, 0, 9, 9});
    frames.Step();
    a->SetColor(Color::Black());
    b->GetUiRect()->SetAnchoredPosition({104.5f, 4.5f});
    frames.StepFrames(2);

    // The first frame builds both meshes. After that the new colour costs `a` a second build,
    // while moving `b` costs none.
    EXPECT_EQ(a->builds, 2);
    EXPECT_EQ(b->builds, 1);
    const auto draws = dynamic_cast<RecordingDevice&>(GraphicsDevice::Current()).Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The centre of `b` moved from 4.5 to 104.5, so its right edge is at 104.5 + 4.5 = 109. The
    // shared mesh has to show the move although `b` was not built again.
    EXPECT_EQ(draws[0].mesh->GetBounds().Max().x, 109);
}

TEST_F(Ui, PixelsShowOrderClippingMasksFadingAndGlyphs) {
    const auto display = Display::OpenOffscreen();
    const auto paint = [&](Rect area, Color32 color, const Ref<Component>& parent = {}) {
        const auto image = Add(area, parent);
        image->SetColor(color.ToColor());
        return image;
    };
    canvas->renderMode = CanvasMode::Camera;
    canvas->worldCamera = SceneObject::Create()->AddComponent<Camera>();

    // Made before the red bar that overlaps it, so only its sorting order can bring it to the
    // front at (25, 25).
    const auto raised = Also<Canvas>(paint({0, 0, 50, 50}, GREEN));
    raised->SetOverrideSorting(true);
    raised->sortingOrder = 1;
    paint({0, 0, 100, 50}, RED);
    // The mask spans 0 to 50 across, so the bar of 400 shows at x = 45 and is cut off at 55.
    paint({0, 0, 400, 50}, RED, Add<RectMask>({0, 100, 50, 50}));
    // Two masks nest here: the outer spans 0 to 50 across and the inner 25 to 124, so green shows
    // only from 25 to 50. The outer mask's own red remains at x = 10.
    paint({0, 0, 400, 50}, GREEN, Also<Mask>(paint({25, 0, 99, 50}, RED, Also<Mask>(paint({0, 200, 50, 50}, RED)))));
    // The new position puts the bar's centre on its parent's left edge, so it reaches from 0 to
    // 400 on screen, across the nested masks as well. Its own mask must keep it within 200 to 250,
    // or (60, 205) would not be black.
    paint({0, 0, 400, 10}, RED, Also<Mask>(paint({200, 200, 50, 50}, GREEN)))->GetUiRect()->SetAnchoredPosition({0, 5});
    // Red at 0.2 over black gives 255 * 0.2 = 51.
    Also<CanvasGroup>(paint({0, 300, 50, 50}, RED))->alpha = 0.2f;
    const auto text = Add<Text>({200, 280, 100, 120});
    text->SetFontSize(100);
    text->SetText("<color=#00FF00>■</color>");
    frames.Step();

    const Bitmap screen = GraphicsDevice::Current().ReadScreen();
    const std::pair<Vector2Int, Color32> expected[] = {
        {{25, 25}, GREEN},  {{75, 25}, RED},    {{45, 125}, RED},  {{55, 125}, BLACK},           {{10, 205}, RED},
        {{40, 205}, GREEN}, {{60, 205}, BLACK}, {{225, 205}, RED}, {{25, 325}, {51, 0, 0, 255}}, {{232, 335}, GREEN}};
    for (const auto& [at, color] : expected)
        EXPECT_EQ(screen.PixelAt(at.x, at.y), color) << at.ToString();
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(Ui, TheUiRenderScaleDrawsTheUiSmallerAndLaysItOverTheScene) {
    const auto display = Display::OpenOffscreen();
    SceneObject::Create("Camera")->AddComponent<Camera>()->background = {0, 0, 1, 1};
    // At half size the right edge falls on 101 / 2 = 50.5, in the middle of a small pixel, which
    // is what blurs it below.
    Add({0, 0, 101, 400})->SetColor(RED.ToColor());
    Add({200, 0, 200, 400})->SetColor({0, 1, 0, 0.5f});
    RenderPipelineAsset::current = MakeRef<RenderPipelineAsset>();
    const auto draw = [&] {
        frames.Step();
        return GraphicsDevice::Current().ReadScreen();
    };
    const Bitmap full = draw();
    RenderPipelineAsset::current->m_UIRenderScale = 0.5f;
    const Bitmap half = draw();
    // The current asset is static and would otherwise stay in force for later tests.
    RenderPipelineAsset::current = nullptr;

    // Inside the shapes both are alike, half-covered green over blue too; the edge of red is blurred.
    const auto near = [](Color32 a, Color32 b) {
        // Allows each colour channel a difference of 2 for rounding; alpha is not compared.
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    // Green at half alpha over blue leaves about 255 / 2 of each.
    EXPECT_TRUE(near(full.PixelAt(300, 200), {0, 128, 128, 255}));
    // One point in the red, one in the green and one in the gap between them, where the scene
    // shows through.
    for (const Vector2Int at : {Vector2Int(50, 200), {300, 200}, {150, 200}})
        EXPECT_TRUE(near(half.PixelAt(at.x, at.y), full.PixelAt(at.x, at.y))) << at.ToString();
    EXPECT_EQ(full.PixelAt(100, 200), RED);
    EXPECT_GT(half.PixelAt(100, 200).b, 40);
}

TEST_F(Ui, ANewResolutionLaysTheUiOutAnew) {
    const auto display = Display::OpenOffscreen();
    const Ref<UiRect> rect = Add({0, 0, 0, 0})->GetUiRect();
    // Both anchors sit in the top right corner, so the square of 10 must follow it. At 200 x 100
    // it covers 190 to 200 across and 90 to 100 upwards, which takes in (195, 95) but not (185,
    // 95).
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetOffsets({-10, -10}, {0, 0});
    frames.Step();
    Screen::SetResolution(200, 100, false);
    frames.Step();
    const Bitmap screen = GraphicsDevice::Current().ReadScreen();
    ASSERT_EQ(screen.width, 200);
    EXPECT_EQ(screen.PixelAt(195, 95), (Color32{255, 255, 255, 255})) << "the top right corner";
    EXPECT_EQ(screen.PixelAt(185, 95), BLACK);
}

TEST_F(Ui, TextWrapsAtBlanksAndBetweenChineseCharacters) {
    const auto [text, lines] = Wrapping(70);
    // The tags take no place, while the blank and the newline each count as the last character of
    // their line.
    EXPECT_EQ(lines("one <b>small</b>\nstep"), "|...|.....|...");
    EXPECT_EQ(text->GetMesh().vertices.size(), 13u * 4);
    // An ideograph is 20 wide, so three fit into 70. The comma may not start a line, so the third
    // character goes down with it: two, then three, then one.
    EXPECT_EQ(lines("一二三，四五"), "|.|..|");
    // An unknown tag is kept as text, here three characters.
    EXPECT_EQ(lines("<x>"), "|..");
    text->SetText("一二三四");
    // Four characters of 20 each: the preferred width takes no notice of the 70 at which the text
    // wraps.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
}

TEST_F(Ui, ChineseBreaksBetweenIdeographsButKeepsBracketsWithTheirWords) {
    const auto [text, lines] = Wrapping(80);
    EXPECT_EQ(lines("一二三四五六七八"), "|...|...");
    // Four characters would fill the 80, but a closing bracket may not start a line and takes the
    // fourth down with it.
    EXPECT_EQ(lines("一二三四」五"), "|..|..");
    // An opening bracket may not end a line, so it moves down to the word it opens although it
    // would fit.
    EXPECT_EQ(lines("一二三「四五"), "|..|..");
}

// The line breaker is given neither a half of a flag nor U+FFFF, either of which stopped the program.
TEST_F(Ui, AFlagBreaksAsAnIdeographAndStaysWhole) {
    const auto [text, lines] = Wrapping(70);
    EXPECT_EQ(lines("a 🇮🇪 b"), "|.....");
    // A flag is two characters and gets two marks. Two flags share the first line and the third
    // starts the next.
    EXPECT_EQ(lines("🇮🇪🇫🇷🇩🇪"), "|...|.");
    // Nothing may break before the exclamation mark, nor inside the flag.
    EXPECT_EQ(lines("一二🇮🇪！"), "|.|..");
    EXPECT_EQ(lines("x\uFFFF y"), "|...");
}

/// Every figure of a layout, each character's colour and each glyph's face among them, to compare layouts whole.
std::vector<float> Figures(const TextLayout& layout) {
    std::vector<float> figures{layout.size.x, layout.size.y};
    for (const StyledCharacter& one : layout.text.characters)
        figures.insert(figures.end(), {static_cast<float>(one.color.r), static_cast<float>(one.color.g),
                                       static_cast<float>(one.color.b), static_cast<float>(one.color.a), one.size});
    for (const TextLayout::Place& place : layout.places)
        figures.insert(figures.end(),
                       {place.cell.x, place.cell.y, place.cell.width, place.cell.height, place.baseline});
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        // Turns the face into a number: -1 for none, 0 for the default typeface and 1 for another.
        // Two faces that both give 1 differ here only by their glyph numbers and measures.
        const float face = !glyph.face ? -1 : glyph.face == &Typeface::Of({}) ? 0 : 1;
        figures.insert(figures.end(), {static_cast<float>(glyph.character), face, static_cast<float>(glyph.index),
                                       glyph.origin.x, glyph.origin.y});
    }
    return figures;
}

// A text keeps its shaped glyphs while only its width changes; whatever it changes, the text is laid out as one
// made with that setting from the start.
TEST_F(Ui, AKeptLayoutFollowsEachChangeOfWhatItIsMadeFrom) {
    const auto sprites = [](float width) {
        const auto asset = MakeRef<SpriteAtlas>();
        asset->texture = MakeRef<Texture2D>(64, 16);
        asset->sprites.Add("smile", {{0, 0, width, 16}});
        return asset;
    };
    const Ref<SpriteAtlas> square = sprites(16), wide = sprites(32);
    const auto font = MakeRef<FontAsset>(File::ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Mixes what a layout can be made of: bold, a colour with alpha, a sprite, ideographs and a
    // pair of letters that kerns.
    constexpr const char* SAID = "one <b>small</b> <color=#00FF0080>step</color> <sprite name=smile> 一二三四五 AV";
    // Each entry changes a text in place. Those with two steps make both changes before the next
    // layout, so that handling one must not hide the other.
    const std::pair<const char*, std::function<void(LinkedText&)>> changes[] = {
        {"a narrower rectangle",
         [](LinkedText& text) {
             text.GetUiRect()->SetOffsets({0, 0}, {70, 200});
         }},
        {"a wider rectangle",
         [](LinkedText& text) {
             text.GetUiRect()->SetOffsets({0, 0}, {300, 200});
         }},
        {"another text", [](LinkedText& text) { text.SetText("one small step 一二 AV <sprite name=smile>"); }},
        {"another font", [&](LinkedText& text) { text.SetFont(font); }},
        {"another size", [](LinkedText& text) { text.SetFontSize(26); }},
        {"another colour", [](LinkedText& text) { text.SetColor(Color(1, 0, 0, 1)); }},
        {"another colour and a narrower rectangle",
         [](LinkedText& text) {
             text.SetColor(Color(1, 0, 0, 0.5f));
             text.GetUiRect()->SetOffsets({0, 0}, {70, 200});
         }},
        {"another colour and another text",
         [](LinkedText& text) {
             text.SetColor(Color(0, 1, 0, 0.5f));
             text.SetText("<color=red>one</color> small step");
         }},
        {"another colour and another font",
         [&](LinkedText& text) {
             text.SetColor(Color(0, 1, 0, 0.5f));
             text.SetFont(font);
         }},
        {"no markup, then another colour",
         [](LinkedText& text) {
             text.SetMarkup(false);
             // Laying out here leaves a kept layout in which the tags are plain characters, and
             // the colour change then has to work on that one.
             text.GetLayout();
             text.SetColor(Color(1, 1, 0, 0.25f));
         }},
        {"another sprite asset", [&](LinkedText& text) { text.SetSpriteAsset(wide); }},
        {"another alignment", [](LinkedText& text) { text.SetAlignment(Alignment::LowerRight); }},
        {"no wrapping", [](LinkedText& text) { text.SetWraps(false); }},
    };
    for (const auto& [what, change] : changes) {
        // Makes the text with the old settings and applies the change, either after a first layout
        // or before there is one. Both ways have to end in the same figures.
        const auto made = [&](bool laidOutFirst) {
            const auto text = Add<LinkedText>({0, 0, 150, 200});
            text->SetFontSize(20);
            text->SetColor(Color(0, 0, 1, 1));
            text->SetSpriteAsset(square);
            text->SetText(SAID);
            const std::vector<float> before = laidOutFirst ? Figures(text->GetLayout()) : std::vector<float>();
            change(*text);
            const std::vector<float> after = Figures(text->GetLayout());
            // After a first layout this proves that the change shows in the figures at all.
            // Without one `before` is empty and the check holds by itself.
            EXPECT_NE(after, before) << what;
            return after;
        };
        EXPECT_EQ(made(true), made(false)) << what;
    }
}

/// Counts how often its text is laid out from its characters: once for each time that its sprites are looked up.
class CountedText : public LinkedText {
public:
    // Mutable because FindSprite, which counts, is const.
    mutable int layouts = 0;

protected:
    bool FindSprite(InlineSprite& sprite) const override {
        // Adds 1 for each lookup of "smile" and 0 for other names, so a content that names it
        // twice counts 2 for one layout.
        layouts += sprite.name == "smile";
        return LinkedText::FindSprite(sprite);
    }
};

// A fade runs every frame: the colour reaches every quad, tags and tinted sprites as well, and the glyphs stay as
// they were shaped.
TEST_F(Ui, AColourChangeRecoloursTheQuadsAndShapesNothingAgain) {
    const auto asset = MakeRef<SpriteAtlas>();
    asset->texture = MakeRef<Texture2D>(64, 16);
    asset->sprites.Add("smile", {{0, 0, 16, 16}});
    const auto made = [&](Color color) {
        const auto text = Add<CountedText>({0, 0, 200, 100});
        text->SetSpriteAsset(asset);
        text->SetColor(color);
        text->SetText("a<sprite name=gone>b <color=#00FF0080>c<sprite name=smile></color> d<sprite name=smile tint=0>");
        text->GetMesh();
        return text;
    };
    const auto colours = [](const Ref<CountedText>& text) {
        std::vector<Color32> colours;
        for (const Vertex& vertex : text->GetMesh().vertices)
            colours.push_back(vertex.color);
        return colours;
    };
    const auto text = made(Color(0, 0, 1, 1));
    const std::vector<Vertex> before = text->GetMesh().vertices;
    // One layout so far: two lookups of "smile", with "gone" left out of the count.
    ASSERT_EQ(text->layouts, 2);
    // The middle colour has alpha 0. Scaling the colours already in the mesh could not bring back
    // the third from it, so they must come from the text's own settings.
    for (const Color color : {Color(1, 0, 0, 0.5f), Color(1, 1, 1, 0), Color(0, 1, 1, 1)}) {
        text->SetColor(color);
        // A text made with this colour from the start serves as the measure.
        EXPECT_EQ(colours(text), colours(made(color)));
        ASSERT_EQ(text->GetMesh().vertices.size(), before.size());
        for (std::size_t v = 0; v < before.size(); ++v)
            EXPECT_EQ(text->GetMesh().vertices[v].position, before[v].position) << v;
    }
    EXPECT_EQ(text->layouts, 2) << "shaped once, recoloured three times";
    // Vertex 12 opens the fourth quad, that of the "c". The tag's alpha 0x80 = 128 times the
    // text's 0.5 gives 64.
    const Color32 faded = colours(made(Color(1, 0, 0, 0.5f))).at(12);
    EXPECT_EQ(faded, (Color32{0, 255, 0, 64})) << "a tag keeps the faded alpha";
    text->SetFontSize(20);
    text->GetMesh();
    // A new size does need a new layout, which adds two more lookups.
    EXPECT_EQ(text->layouts, 4);
}

// A font or sprite asset that goes while its text is hidden leaves its address to the next one made. A text given
// that one is laid out in it, not kept as it was in the one gone, whose typeface is freed.
TEST_F(Ui, ATextTellsANewAssetFromTheOneGoneBeforeItAtItsAddress) {
    const auto font = [](const char* file) {
        return MakeRef<FontAsset>(File::ReadBytes(std::string("/usr/share/fonts/truetype/dejavu/") + file));
    };
    const auto sprites = [](float width) {
        const auto asset = MakeRef<SpriteAtlas>();
        asset->texture = MakeRef<Texture2D>(64, 16);
        asset->sprites.Add("smile", {{0, 0, width, 16}});
        return asset;
    };
    // Runs the same steps for either kind of asset: `make` creates one, and its argument picks the
    // one to be lost or a different one; `set` gives it to a text. The text `fresh` never holds
    // the lost asset and so shows the right layout.
    const auto check = [&](const char* what, auto make, auto set) {
        const auto text = Add<LinkedText>({0, 0, 300, 100});
        const auto fresh = Add<LinkedText>({0, 0, 300, 100});
        for (const Ref<LinkedText>& one : {text, fresh}) {
            one->SetSpriteAsset(sprites(16));
            one->SetText("AV wave <sprite name=smile> ok");
        }
        auto gone = make(false);
        set(*text, gone);
        text->GetLayout();
        // Kept only to be compared, since the object behind it is about to go.
        const void* const address = gone.Get();
        // Hidden first, so that the text is not shown while it has no asset.
        text->GetSceneObject()->SetActive(false);
        set(*text, nullptr);
        gone = nullptr;
        frames.Step();
        // Until the allocator gives the address again, if it does.
        std::vector<decltype(gone)> made{make(true)};
        // Each asset stays in `made`, so the allocator cannot hand out its address twice. After 16
        // tries the last one is used, and the layouts must match just the same.
        while (made.back().Get() != address && made.size() < 16)
            made.push_back(make(true));
        set(*text, made.back());
        set(*fresh, made.back());
        text->GetSceneObject()->SetActive(true);
        EXPECT_EQ(Figures(text->GetLayout()), Figures(fresh->GetLayout())) << what;
    };
    // The fixed-width font spaces its letters differently, so a layout left over from the first
    // font would show in the figures.
    check(
        "a font", [&](bool other) { return font(other ? "DejaVuSansMono.ttf" : "DejaVuSans.ttf"); },
        [](LinkedText& text, Ref<FontAsset> asset) { text.SetFont(std::move(asset)); });
    // The second sprite is 48 wide instead of 16 and so takes a cell of another shape.
    check(
        "a sprite asset", [&](bool other) { return sprites(other ? 48 : 16); },
        [](LinkedText& text, Ref<SpriteAtlas> asset) { text.SetSpriteAsset(std::move(asset)); });
}

/// Pictures of the drawn screen, and fonts that do what the tests need of them.
class Pixels : public Ui {
protected:
    Pixels() {
        canvas->renderMode = CanvasMode::Camera;
        canvas->worldCamera = SceneObject::Create()->AddComponent<Camera>();
    }

    static Ref<FontAsset> Font(const char* path) {
        const auto font = MakeRef<FontAsset>(File::ReadBytes(path));
        font->SetName(path);
        return font;
    }

    struct Box {
        int x, y, width, height;
        // The row just above the highest one drawn, as `y` is the lowest.
        int Top() const { return y + height; }
    };

    /// The columns and rows of `screen`, from its bottom left, that anything brighter than black is drawn in.
    static Box Ink(const Bitmap& screen, Box within = {0, 0, 400, 400}) {
        // The bounds start inside out, so the first bright pixel sets all four. An area without
        // one gives a negative size: 400 columns give a width of -400.
        int left = within.x + within.width, right = within.x - 1, bottom = within.y + within.height, top = within.y - 1;
        for (int y = within.y; y < within.y + within.height; ++y) {
            for (int x = within.x; x < within.x + within.width; ++x) {
                // The three channels must add up to more than 96, so faint smoothed edges do not
                // count as ink.
                if (const Color32 pixel = screen.PixelAt(x, y); pixel.r + pixel.g + pixel.b > 96) {
                    left = std::min(left, x), right = std::max(right, x);
                    bottom = std::min(bottom, y), top = std::max(top, y);
                }
            }
        }
        return {left, bottom, right - left + 1, top - bottom + 1};
    }

    Bitmap Draw() {
        // Text set just before the call is laid out and drawn in these frames, ahead of the
        // reading.
        frames.StepFrames(2);
        Bitmap shot = GraphicsDevice::Current().ReadScreen();
        return shot;
    }

    // Members are set up before the constructor's body, so the display is open by the time the
    // camera is made, and it stays open for the whole test.
    std::unique_ptr<Display> display = Display::OpenOffscreen();
    Ref<FontAsset> dejaVu = Font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
};

TEST_F(Pixels, TheFontKernsPairsAndPutsMarksOverTheirLetters) {
    const auto text = Add<Text>({0, 0, 400, 400});
    text->SetFont(dejaVu);
    text->SetFontSize(100);
    // `above` leaves out the rows below it, so that an accent can be measured without its letter.
    const auto inkOf = [&](const char* content, int above = 0) {
        text->SetText(content);
        return Ink(Draw(), {0, above, 400, 400 - above});
    };
    const Box pair = inkOf("AV"), a = inkOf("A"), v = inkOf("V");
    // Kerning pushes the V over the slope of the A, so the pair takes less room than both letters
    // apart.
    EXPECT_LT(pair.width, a.width + v.width - 2);

    // The accent of a capital rides higher than that of a small letter, and over its middle.
    const Box capital = inkOf("E"), small = inkOf("e\u0301");
    // Starting two rows over the plain capital leaves only the accent in the box.
    const Box accent = inkOf("E\u0301", capital.Top() + 2);
    // The letter and its mark are two glyphs, each with a quad of its own.
    EXPECT_EQ(text->GetMesh().vertices.size(), 2u * 4);
    EXPECT_GT(accent.height, 5);
    EXPECT_GT(accent.Top(), small.Top() + 10);
    EXPECT_NEAR(accent.x + accent.width / 2.0, capital.x + capital.width / 2.0, 10);
}

TEST_F(Pixels, ACharacterThatNeitherFontHasComesFromTheFallback) {
    // The rest needs a fallback typeface on this machine, so the test stops here if there is none.
    ASSERT_TRUE(Typeface::Fallback());
    const auto text = Add<Text>({0, 0, 400, 400});
    text->SetFont(dejaVu);
    text->SetFontSize(100);
    text->SetColor(Color(0, 1, 0, 1));
    text->SetText("\U0001F34E");
    const Bitmap screen = Draw();
    const Box face = Ink(screen);
    EXPECT_GT(face.width, 60);
    EXPECT_GT(face.height, 60);
    EXPECT_EQ(text->GetLayout().glyphs.at(0).face, Typeface::Fallback());
    // The glyph brings its own colours, and the text's green is multiplied into them: the red
    // channel becomes 0 while the green one stays strong.
    const Color32 cheek = screen.PixelAt(face.x + face.width / 2, face.y + face.height / 3);
    EXPECT_EQ(cheek.r, 0);
    EXPECT_GT(cheek.g, 100);
}

TEST_F(Pixels, ASpriteTakesAPlaceInTheLineAndAClickOnItFindsItsLink) {
    // The left half of the picture is red and the right half white, with no gap between them,
    // which the edge check below relies on.
    Bitmap picture = Bitmap::OfSize(16, 8);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            picture.PixelAt(x, y) = x < 8 ? RED : Color32{255, 255, 255, 255};
    const auto asset = MakeRef<SpriteAtlas>();
    asset->texture = MakeRef<Texture2D>(picture);
    asset->sprites.Add("red", {{0, 0, 8, 8}});
    asset->sprites.Add("white", {{8, 0, 8, 8}});

    const auto text = Add<LinkedText>({0, 0, 400, 400});
    text->SetFontSize(30);
    text->SetSpriteAsset(asset);
    text->SetText(
        "ab <link=go><sprite name=white></link> <color=#00FF00><sprite name=white> <sprite index=0 tint=0> "
        "<sprite name=white color=#0000FF><sprite name=none><sprite name=none></color> cd");
    const Bitmap screen = Draw();
    const TextLayout& layout = text->GetLayout();
    // Three characters stand before the first sprite. The sprites are 3, 5, 7 and 9 with blanks
    // between them, and a blank, "c" and "d" end the line. The sprites named "none" take no place.
    ASSERT_EQ(layout.text.characters.size(), 13u);
    const float lineHeight = layout.places[0].cell.height;
    // Also checks that the sprite's cell is a square as high as the line.
    const auto middleOf = [&](std::size_t character) {
        const Rect cell = layout.places[character].cell;
        EXPECT_FLOAT_EQ(cell.height, lineHeight);
        EXPECT_FLOAT_EQ(cell.width, lineHeight);
        // Cells are measured from the middle of the text's rectangle, which lies at (200, 200) on
        // screen.
        return Vector2{cell.Center().x + 200, cell.Center().y + 200};
    };
    // The first white sprite stands outside the colour tag and stays white, the second takes the
    // tag's green, the one with tint=0 keeps its red, and the last prefers its own colour to the
    // tag's.
    const std::pair<std::size_t, Color32> sprites[] = {
        {3, {255, 255, 255, 255}}, {5, GREEN}, {7, RED}, {9, {0, 0, 255, 255}}};
    for (const auto& [character, color] : sprites) {
        const Vector2 at = middleOf(character);
        EXPECT_EQ(screen.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), color) << character;
    }
    // The white sprite's edge next to the red one in the texture takes in none of it.
    const Rect white = layout.places[3].cell;
    // Reads the first whole column inside the sprite. Red has no green in it, so a blend with the
    // neighbour would pull the green value down.
    const Color32 edge = screen.PixelAt(Math::CeilToInt(white.x + 200), static_cast<int>(white.Center().y + 200));
    EXPECT_GT(edge.g, 250) << static_cast<int>(edge.r) << "," << static_cast<int>(edge.g);
    EXPECT_EQ(text->LinkAt(middleOf(3), canvas->worldCamera), 0);
    EXPECT_EQ(text->LinkAt(middleOf(5), canvas->worldCamera), -1);
    // The missing sprite is named twice but warned about once.
    EXPECT_EQ(log.warnings.size(), 1u);

    // A pressed link darkens its sprite as it does its letters.
    EXPECT_EQ(text->CharacterColor(7), (Color32{255, 255, 255, 255}));
    text->SetCharacterColor(3, {100, 100, 100, 255});
    const Vector2 pressed = middleOf(3);
    // White multiplied by the character's colour gives exactly that colour.
    EXPECT_EQ(Draw().PixelAt(static_cast<int>(pressed.x), static_cast<int>(pressed.y)), (Color32{100, 100, 100, 255}));
}

TEST_F(Ui, LinksAreFoundUnderThePointerAndRecoloured) {
    const auto text = Add<LinkedText>({0, 0, 400, 400});
    text->SetFontSize(20);
    text->SetText("一\n二<link=\"go\">三四</link>五");
    Also<Outline>(text);
    // The link starts at 2 and is two characters long, as the newline is not counted here: 一 is 0,
    // 二 is 1 and 三 is 2.
    EXPECT_THAT(text->Links(), ElementsAre(testing::FieldsAre("go", 2, 2)));
    // On the second line each character is 20 wide, so x = 30 falls on 三 and x = 70 on 五, after
    // the link.
    EXPECT_EQ(text->LinkAt({30, 365}, {}), 0);
    EXPECT_EQ(text->LinkAt({70, 365}, {}), -1);

    text->SetCharacterColor(4, RED);
    // Even with an outline in the mesh the last vertex belongs to 五 itself, which is character 4.
    // There is no character 5, so asking for it throws.
    EXPECT_EQ(text->GetMesh().vertices.back().color, RED);
    EXPECT_THROW(text->CharacterColor(5), IndexOutOfRangeException);
}

TEST_F(Ui, GroupsSizeAndPlaceTheirActiveChildren) {
    const auto column = Add<VerticalLayoutGroup>({0, 300, 120, 100});
    // With the pivot at the top the fitter moves the bottom edge, and the top stays at 400.
    column->GetUiRect()->SetPivot({0.5f, 1});
    column->GetUiRect()->SetOffsets({0, 300}, {120, 400});
    column->padding = {10, 10, 5, 5};
    column->spacing = 2;
    column->childControlWidth = column->childControlHeight = column->childForceExpandWidth = true;
    Also<ContentSizeFitter>(column)->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    const auto head = Add<LayoutElement>({}, column);
    head->SetHeight({.preferred = 30});
    const auto grid = Add<GridLayoutGroup>({}, column);
    grid->cellSize = {40, 20};
    Add({}, grid), Add({}, grid);
    const auto third = Add({}, grid);

    frames.Step();
    // The inner width of 100 holds two cells of 40, so three cells make two rows, 40 high. With 5
    // + 5 of padding, 30 for the head and 2 of spacing the column is 82 high, from 318 to 400.
    EXPECT_EQ(OnScreen(column), (Rect{0, 318, 120, 82}));
    EXPECT_EQ(OnScreen(third), (Rect{10, 323, 40, 20}));
    head->GetSceneObject()->SetActive(false);
    frames.Step();
    // Without the head its 30 and the spacing of 2 go as well, so the cell moves up by 32.
    EXPECT_EQ(OnScreen(third), (Rect{10, 355, 40, 20}));
}

TEST_F(Ui, ATapClicksTheForemostButtonUnlessItBecomesAnothersDrag) {
    const auto scroll = AddScrollView();
    int clicks = 0;
    // The content's bottom is at -800, so the button is at 100 to 200 on screen, at the top of the
    // view.
    const auto button = Also<Button>(Add({0, 900, 100, 100}, scroll->content));
    button->onClick += [&] { ++clicks; };
    // The taps land on this child image and have to find their way up to the button.
    Add({0, 0, 100, 100}, button);
    const auto cover = Add({0, 0, 400, 400});

    // The cover lies in front and takes this tap, so the count of 1 below comes from the second
    // tap alone.
    Swipe({{50, 150}});
    cover->raycastTarget = false;
    Swipe({{50, 150}, {50, 155}});
    EXPECT_EQ(clicks, 1);
    // A move of 40 is enough for the scroll view to take the gesture as its drag, and the button
    // must not click.
    Swipe({{50, 120}, {50, 140}, {50, 160}});
    EXPECT_EQ(clicks, 1);

    // Otherwise the list might coast on and carry the button away from the pointer.
    scroll->StopMovement();
    // Replaces the counting handler. The click destroys the button, the canvas and the event
    // system while they are still handling it.
    button->onClick = [&] { DestroyNow(canvas->GetSceneObject()); };
    Input::Push(Input::MouseMove{{50, 190}});
    for (const bool down : {true, false})
        Input::Push(Input::MouseChange{MouseButton::Left, down});
    frames.StepFrames(3);
    EXPECT_FALSE(canvas);
    EXPECT_THAT(log.errors, ElementsAre());
}

TEST_F(Ui, AScrollViewCoastsAndSpringsBack) {
    const auto scroll = AddScrollView();
    // Starts at a value far from any that scrolling gives here, so the checks fail if no change is
    // reported.
    float reported = 9;
    scroll->onValueChanged += [&](Vector2 position) { reported = position.y; };
    // The finger moves up and is still moving as it lets go, so the content has speed left to
    // coast with.
    Swipe({{50, 20}, {50, 40}, {50, 80}, {50, 120}});
    const float released = reported;
    frames.RunFor(4);
    EXPECT_LT(reported, released - 0.1f);
    EXPECT_TRUE(scroll->velocity == Vector2());

    scroll->SetNormalizedPosition(1, 1);
    // Pulls down from the very top, past the end of the content. The repeated last point gives a
    // frame without movement before the release.
    Swipe({{50, 180}, {50, 160}, {50, 60}, {50, 60}});
    EXPECT_GT(reported, 1.01f);
    frames.RunFor(4);
    EXPECT_FLOAT_EQ(reported, 1);
}

TEST_F(Ui, AGroupKeepsExactlyOneToggleOn) {
    const auto group = Also<ToggleGroup>(canvas);
    std::string heard;
    for (const int index : {0, 1}) {
        const auto toggle = Also<Toggle>(Add({index * 100.0f, 0, 100, 100}));
        toggle->SetGroup(group);
        toggle->onValueChanged += [&, index](bool on) { heard += (on ? "+" : "-") + std::to_string(index); };
    }
    for (const float x : {50, 150, 150})
        Swipe({{x, 50}});
    // The first tap switches 0 on. The second switches 0 off before 1 goes on, and tapping 1 again
    // leaves it on and reports it once more.
    EXPECT_EQ(heard, "+0-0+1+1");
}

TEST_F(Ui, ASliderFollowsTheFinger) {
    const auto slider = Also<Slider>(Add({100, 0, 200, 20}));
    slider->fill = Add({}, slider)->GetUiRect();
    slider->maxValue = 8;
    slider->wholeNumbers = true;
    // The finger ends well above the slider, and only its x counts: (255 - 100) / 200 * 8 = 6.2,
    // rounded to 6. The fill is then 6 / 8 of 200 = 150 wide.
    Swipe({{110, 10}, {255, 90}});
    EXPECT_EQ(slider->GetValue(), 6);
    EXPECT_EQ(OnScreen(slider->fill), (Rect{100, 0, 150, 20}));
}

TEST_F(Ui, AFieldEditsWholeCharactersWithinItsLimit) {
    const auto field = Also<InputField>(Add({0, 0, 200, 40}));
    field->textComponent = Add<Text>({0, 0, 200, 40}, field);
    field->SetLimit(4);
    // The tap gives the field the focus, without which it would not get the keys.
    Swipe({{9, 9}});
    Input::Push(Input::Typed{"a剑\nb"});
    for (const Key key : {Key::Left, Key::Backspace})
        for (const bool down : {true, false})
            Input::Push(Input::KeyChange{key, down});
    Input::Push(Input::Typed{"123"});
    frames.StepFrames(8);
    // The newline is dropped, which leaves "a剑b". Left and Backspace remove 剑 whole, and of "123"
    // only two characters fit into the limit of 4.
    EXPECT_EQ(field->textComponent->GetText(), "a12b");

    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The new content type also cleans the text already there, and the letters go.
    EXPECT_EQ(field->GetText(), "12");
    Swipe({{300, 300}});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(Ui, ALoopListCoversItsViewWithFewObjectsWhateverHappens) {
    const auto scroll = AddScrollView();
    const auto list = Also<LoopList>(scroll);
    list->templates = {Add({0, 0, 100, 40}, scroll)->GetSceneObject()};
    list->Init(100'000, [](LoopList& source, int index) {
        // After the count shrinks, no item beyond it may be asked for.
        EXPECT_LT(index, source.Count());
        const Ref<UiRect> item = source.NewItem("Item");
        // The heights run through 20, 35, 50, 65 and 80, so positions cannot be worked out from
        // one fixed size.
        item->SetSize(1, 20.0f + index % 5 * 15);
        return item;
    });
    list->MoveTo(5000, 30);
    // The view is measured from its middle and so ends at 100; an item 30 below that has its top
    // at 70.
    EXPECT_NEAR(list->RectInView(*list->ShownItem(5000)).Max().y, 70, 0.1);

    // A fixed seed makes each run the same.
    Random random(1);
    for (int round = 0; round < 60; ++round) {
        if (round % 3 == 0)
            list->SetCount(random.Range(20, 300), false);
        scroll->SetNormalizedPosition(1, random.Range(0.0f, 1.0f));
        frames.RunFor(1);
        const auto& shown = list->Shown();
        // The first shown item must reach the view's top at 200 and the last its bottom at 0, each
        // to within one pixel.
        ASSERT_GE(OnScreen(shown.front().rect).Max().y, 199);
        ASSERT_LE(OnScreen(shown.back().rect).y, 1);
        // Each item's top meets the bottom of the one before it, without gap or overlap.
        for (std::size_t i = 1; i < shown.size(); ++i)
            ASSERT_NEAR(OnScreen(shown[i].rect).Max().y, OnScreen(shown[i - 1].rect).y, 0.1);
    }
    // Objects have to be reused: with up to 300 items in these rounds and 60 jumps, the children
    // would otherwise pile up.
    EXPECT_LT(scroll->content->ChildCount(), 20);
}

TEST_F(Ui, AnItemMayEmptyItsLoopListAsItIsSwitchedOff) {
    struct Emptying : Component {
        // Changes the list from within the list's own work, at the moment it switches this item
        // off.
        void OnDisable() override { list->SetCount(0, false); }
        Ref<LoopList> list;
    };
    const auto scroll = AddScrollView();
    const auto list = Also<LoopList>(scroll);
    list->templates = {Add({0, 0, 100, 40}, scroll)->GetSceneObject()};
    list->Init(10, [](LoopList& source, int index) {
        EXPECT_LT(index, source.Count());
        return source.NewItem("Item");
    });
    Also<Emptying>(list->ShownItem(2))->list = list;
    // Refreshing switches the old object off, which empties the list before the refresh is done.
    list->RefreshItem(2);
    EXPECT_TRUE(list->Shown().empty());
    list->SetCount(0, true);
}

TEST_F(Ui, AGroupMakesRoomForAChildThatFitsItself) {
    const auto column = Add<VerticalLayoutGroup>({0, 0, 100, 400});
    const auto first = Add<LayoutElement>({0, 0, 100, 10}, column);
    Also<ContentSizeFitter>(first)->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    const auto second = Add({0, 0, 100, 10}, column);
    first->SetHeight({.preferred = 70});
    frames.Step();
    // The fitter makes the first child 70 high instead of 10, so it spans 330 to 400. The second
    // has to go below that new height, at 400 - 70 - 10 = 320.
    EXPECT_EQ(OnScreen(first), (Rect{0, 330, 100, 70}));
    EXPECT_EQ(OnScreen(second), (Rect{0, 320, 100, 10}));
}

TEST_F(Ui, SwitchingInputOffEndsADragAndClicksNothing) {
    const auto scroll = AddScrollView();
    const auto button = Also<Button>(Add({200, 0, 100, 100}));
    // A click in either round fails the test.
    button->onClick = [] { ADD_FAILURE(); };
    const SceneObject& events = *canvas->GetSceneObject();
    for (const Ref<Component>& part :
         {Ref<Component>(events.GetComponent<InputModule>()), Ref<Component>(events.GetComponent<EventSystem>())}) {
        // A second touch presses the button. It is pushed without a step of its own and is handled
        // together with the first Began below.
        Input::Push(Touch{1, TouchPhase::Began, {250, 50}});
        Finger(TouchPhase::Began, {50, 50});
        Finger(TouchPhase::Moved, {50, 100});
        ASSERT_TRUE(scroll->IsDragging());
        // Switched off in the middle of the drag, so the releases below come while input is not
        // handled. The drag has to end without them, and the press must not turn into a click.
        part->SetEnabled(false);
        Input::Push(Touch{1, TouchPhase::Ended, {250, 50}});
        Finger(TouchPhase::Ended, {50, 100});
        EXPECT_FALSE(scroll->IsDragging());
        // On again, so the next round starts from a working canvas.
        part->SetEnabled(true);
    }
}

TEST_F(Ui, TextOnAHiddenCanvasSurvivesANewAtlas) {
    const auto window = Add<Canvas>({0, 0, 100, 100});
    const auto label = Add<Text>({0, 0, 100, 100}, window);
    label->SetText("a");
    frames.Step();
    // While hidden the label is not drawn, so it has to notice the new atlas when it is shown
    // again.
    window->SetEnabled(false);
    // Asks for 200 large glyphs, which crowd the atlas until the label's old place in it no longer
    // holds.
    for (char32_t character = U'一'; character < U'一' + 200; ++character)
        GlyphAtlas::Find(Typeface::Of({}), character, 192, false);
    frames.Step();
    GlyphAtlas::Find(Typeface::Of({}), U'一', 192, false);

    window->SetEnabled(true);
    // The label's first vertex must point to where the atlas has the "a" now. The 14 has to match
    // the size of a text whose size is not set.
    EXPECT_EQ(label->GetMesh().vertices.at(0).uv, GlyphAtlas::Find(Typeface::Of({}), 'a', 14, false).uv.Min());
}

TEST_F(Ui, AnInnerCanvasTakesOverWhenTheOuterOneIsRemoved) {
    const auto inner = Add<Canvas>({0, 0, 100, 100});
    // Only the component goes; its scene object stays as the inner canvas's parent, so the inner
    // one lives on and becomes a root.
    Destroy(canvas);
    frames.StepFrames(2);
    EXPECT_THAT(Canvas::Roots(), ElementsAre(inner));
}

}  // namespace
}  // namespace velk
