/*
 * Moves window animations, particle groups, stencil masks, a page-turning view and some shaders
 * forward frame by frame, then checks the values they leave on components or the pixels they draw.
 * Tests advance the clock themselves through Step, StepFrames and RunFor, so an expected figure
 * depends on the exact steps before it. The Animations fixture spends one frame before a test body
 * starts. Book extends it with a page view that is already held in a drag, so its tests begin by
 * moving the pointer.
 */
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/time.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/masks.h"
#include "tests/support/vector_matchers.h"
#include "tests/ui/effects/window_test.h"
#include "ui/effects/book_turning_effect.h"
#include "ui/effects/masks/ui_effect_mask.h"
#include "ui/effects/masks/ui_maskable_effect.h"
#include "ui/effects/open_animations.h"
#include "ui/effects/particle_unscaled_time.h"
#include "ui/effects/ui_effect_scale.h"
#include "ui/effects/ui_effect_super_hexagon.h"
#include "ui/effects/ui_gray_controller.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ZoGUI::BookTurningEffect;

class Animations : public WindowTest {
protected:
    Animations() { frames.Step(); }
};

TEST_F(Animations, AFadeInRunsOnRealTimeEachTimeItIsEnabled) {
    // With game time stopped, the fade can only advance on the unscaled clock.
    Time::Scale = 0;
    const Ref<UIEffectCrossFadeAlpha> fade = window->AddComponent<UIEffectCrossFadeAlpha>();
    const Ref<CanvasGroup> group = window->GetComponent<CanvasGroup>();
    frames.Step(0.25 - frames.FRAME);
    EXPECT_NEAR(group->alpha, 0.8174f, 1e-3);
    frames.RunFor(0.75);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(fade->play);

    window->SetActive(false);
    window->SetActive(true);
    // No frame runs between enabling and this check, so enabling itself has to rewind the alpha
    // and set play again.
    EXPECT_LT(group->alpha, 0.2f);
    EXPECT_TRUE(fade->play);
}

TEST_F(Animations, AnObjectOrACanvasGrowsToItsOwnScale) {
    const Ref<SceneObject> panel = Child(window);
    panel->GetTransform()->SetLocalScale({2, 4, 2});
    // The window carries the canvas, so its animation is expected to drive scaleFactor, while the
    // plain panel's drives the local scale.
    canvas->scaleFactor = 3;
    const auto linear = [](UIEffectCrossFadeScale& grow) {
        grow.duration = 0.25f;
        grow.type = EaseType::linear;
    };
    const Ref<UIEffectCrossFadeScale> grow = Add<UIEffectCrossFadeScale>(panel, linear);
    Add<UIEffectCrossFadeScale>(window, linear);
    // The full scale is taken from the object when the component is added, and the object drops to
    // zero before any frame has run.
    EXPECT_THAT(panel->GetTransform()->LocalScale(), IsNear({}));

    // Each step is half of the 0.25 duration. The panel passes (1, 2, 1) on its way to (2, 4, 2),
    // and the canvas 1.5 on its way to 3.
    for (const float share : {0.5f, 1.0f}) {
        frames.Step(0.125);
        EXPECT_THAT(panel->GetTransform()->LocalScale(), IsNear(Vector3(2, 4, 2) * share));
        EXPECT_EQ(canvas->scaleFactor, 3 * share);
    }
    // A zero duration with a zero-length frame must still land on the full scale and not divide
    // zero by zero.
    grow->duration = 0;
    grow->Play();
    frames.Step(0);
    EXPECT_THAT(panel->GetTransform()->LocalScale(), IsNear({2, 4, 2}));
}

TEST_F(Animations, RealTimeParticlesPlayOnceInAStoppedGame) {
    Time::Scale = 0;
    const Ref<SceneObject> object = Particles(window)->GetSceneObject();
    const Ref<ParticleSystem> system = object->GetComponent<ParticleSystem>();
    system->loop = false;
    system->duration = 0.5f;
    object->AddComponent<ParticleUnscaledTime>();
    frames.RunFor(0.5 - frames.FRAME);
    EXPECT_EQ(system->Particles().size(), 4u);
    // One more frame completes the 0.5 duration and clears the system. The ten after it show that
    // it does not start over.
    for (const int count : {1, 10}) {
        frames.StepFrames(count);
        EXPECT_THAT(system->Particles(), IsEmpty());
    }
}

TEST_F(Animations, AParticleGroupRestartsOnlyForAChangeAndRevertsWhenDisabled) {
    const Ref<ParticleRenderer> renderer = Particles(window);
    const Ref<ParticleSystem> system = renderer->GetSceneObject()->GetComponent<ParticleSystem>();
    system->startSize = 4;
    system->startColor.colorMax.a = 0.5f;
    renderer->sortingOrder = 9;
    const Ref<UIEffectScale> group = window->AddComponent<UIEffectScale>();
    frames.RunFor(0.5);
    // Neither call may restart the particles: an alpha of 1.5 counts as no change, and an order of
    // -5 ends up as 0. The particles gathered in the half second before are therefore still there.
    group->SetAlpha(1.5f);
    group->SetSortingOrder(-5);
    frames.Step();
    EXPECT_GE(system->Particles().size(), 4u);
    EXPECT_EQ(renderer->sortingOrder, 0);

    // A real change restarts the system, which empties it. The new values are products of the
    // original ones: size 4 * 0.5 = 2 and alpha 0.5 * 0.5 = 0.25.
    group->SetScale(0.5f);
    group->SetAlpha(0.5f);
    frames.Step();
    EXPECT_THAT(system->Particles(), IsEmpty());
    EXPECT_EQ(std::pair(system->startSize.constantMax, system->startColor.colorMax.a), std::pair(2.0f, 0.25f));
    // The originals come back within the call, with no frame in between.
    group->SetEnabled(false);
    EXPECT_EQ(std::pair(system->startSize.constantMax, system->startColor.colorMax.a), std::pair(4.0f, 0.5f));
}

TEST_F(Animations, AParticleGroupJoinsAndLeavesStencilMasks) {
    Ref<SceneObject> parent = window;
    // Every pass puts a mask on the current object and descends into a new child, so the particles
    // end up below three masks.
    for (int depth = 0; depth < 3; ++depth) {
        parent->AddComponent<Image>();
        parent->AddComponent<Mask>();
        parent = Child(parent);
    }
    const Ref<ParticleRenderer> renderer = Particles(parent);
    const Ref<UIEffectScale> group = parent->AddComponent<UIEffectScale>();
    group->SetMaskable(true);
    frames.Step();
    const Ref<Material> masked = renderer->SharedMaterial();
    // Three enclosing masks take one stencil bit each: 1 + 2 + 4 = 7.
    EXPECT_EQ(masked->state.stencil, (StencilState{StencilState::Test::Equal, 7, 7, 0}));
    // A refresh with nothing changed has to keep the same material instead of making another.
    group->Refresh();
    EXPECT_EQ(renderer->SharedMaterial(), masked);

    group->SetMaskable(false);
    frames.Step();
    EXPECT_EQ(renderer->SharedMaterial(), sparks);
    // This reference still points at the masked copy, so it reads as empty only because the copy
    // itself was destroyed.
    EXPECT_FALSE(masked);
}

TEST_F(Animations, TheHexagonWipeRunsOnceForEachEnabling) {
    using enum UIEffectSuperHexagon::EffectType;
    // The second number is the frame, counted from enabling, in which the wipe hides its image and
    // puts its values back. One frame earlier the image must still be showing.
    for (const auto& [type, lastFrame] : {std::pair(Radius, 9), {Progress, 17}}) {
        const Ref<UIEffectSuperHexagon> wipe = Child(window)->AddComponent<UIEffectSuperHexagon>();
        wipe->effectType = type;
        for (int run = 0; run < 2; ++run) {
            frames.StepFrames(lastFrame - 1);
            const Ref<Image> image = wipe->GetTransform()->Find("EffectImage")->GetSceneObject()->GetComponent<Image>();
            EXPECT_TRUE(image->Enabled());
            frames.Step();
            EXPECT_FALSE(image->Enabled());
            EXPECT_EQ(std::pair(wipe->Radius, wipe->_Progress), std::pair(-0.1f, 0.0f));
            // Enabling again starts the second run, which has to take exactly as many frames as
            // the first.
            wipe->SetEnabled(false);
            wipe->SetEnabled(true);
        }
        DestroyNow(wipe->GetSceneObject());
    }
}

/// Seven pages of 100 in a view of four, so the spine is at 300.
class Book : public Animations {
protected:
    Book() {
        book->content = UiRect::Of(Child(view, {0, 0, 700, 100}));
        book->content->SetAnchors({0, 1}, {0, 1});
        book->content->SetAnchoredPosition({0, -100});
        // Eight children are made for the seven pages: the first lies at -100, left of the
        // content, and the others run from 0 to 600. The pivot on the left edge makes a page
        // rotate about that edge.
        for (int i = 0; i < 8; ++i) {
            const Ref<UiRect> page = UiRect::Of(Child(book->content->GetSceneObject()));
            page->SetAnchors({}, {});
            page->SetPivot({0, 0.5f});
            page->SetAnchoredPosition({(i - 1) * 100.0f, 50});
        }
        book->movementType = ScrollView::Movement::Unrestricted;
        book->inertia = false;
        book->CoverColor = {0, 0, 0, 0.8f};
        book->CorrectXValue = 0.01f;
        book->CorrectXSpeed = 640;
        book->UpdateInfo = [this](int page, const Ref<SceneObject>&) { filled.push_back(page); };
        frames.Step();
        // The drag starts with pointer and content both at 0, so from here on DragTo(x) puts the
        // content at x. The list is cleared before the move to -1, so it holds only the pages
        // requested by turning.
        book->OnBeginDrag(pointer);
        DragTo(0);
        filled.clear();
        DragTo(-1);
    }

    void DragTo(float x) {
        pointer.position.x = x;
        book->OnDrag(pointer);
    }

    float ContentX() const { return book->content->AnchoredPosition().x; }
    // The content is the view's first child and the book adds its own copies after it, so these
    // indices depend on the order in which the book creates them.
    Ref<UiRect> Leaf() const { return view->GetTransform()->GetChild(3).As<UiRect>(); }
    Ref<UiRect> Back() const { return view->GetTransform()->GetChild(2).As<UiRect>(); }
    // Brings the angle into the range around zero, so that a stored 197.13 compares as -162.87.
    static float Yaw(const Ref<UiRect>& rect) { return Math::DeltaAngle(0, rect->LocalEulerAngles().y); }

    const Ref<SceneObject> view = Child(window, {0, 0, 400, 100});
    const Ref<BookTurningEffect> book = view->AddComponent<BookTurningEffect>();
    PointerEventData pointer;
    std::vector<int> filled;
};

TEST_F(Book, TheBackJoinsTheLeafsTipToTheSpine) {
    EXPECT_NEAR(book->DownX(), 26.8f, 0.1);
    // A full turn moves the content by two pages, from 0 to -200. The rows sample it at a quarter,
    // at half, just before the end and at the end, where both sides lie flat.
    const struct {
        float content, leafYaw, backYaw, coverAlpha;
    } cases[] = {
        {-50, 8.66f, -162.87f, 0.648f}, {-100, 17.32f, -81.34f, 0}, {-190, 18.19f, -18.19f, 0}, {-200, 0, 0, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.content);
        DragTo(row.content);
        EXPECT_NEAR(Yaw(Leaf()), row.leafYaw, 0.05);
        EXPECT_NEAR(Yaw(Back()), row.backYaw, 0.05);
        EXPECT_NEAR(view->GetComponentInChildren<Image>()->GetColor().a, row.coverAlpha, 0.002);
        // The back has to stay attached to the leaf at every angle, so these two corners must
        // coincide.
        EXPECT_THAT(Back()->WorldCorners()[0], IsNear(Leaf()->WorldCorners()[3], 0.01f));
    }
    EXPECT_THAT(filled, ElementsAre(3, 4, 5));
    EXPECT_EQ(book->cur_index, 2);

    // Too few pages are left to turn another, but this one can be turned back.
    DragTo(-210);
    // One unit short of -200 the same turn is under way again, backwards, so its three pages are
    // requested a second time.
    DragTo(-199);
    EXPECT_THAT(filled, ElementsAre(3, 4, 5, 3, 4, 5));
    // A drag far outside the content must not put an infinity or NaN into the layout.
    DragTo(5000);
    EXPECT_TRUE(std::isfinite(Back()->SizeDelta().x));
}

TEST_F(Book, AReleasedLeafGlidesBackWhenItsTipIsBeyondTheSpine) {
    DragTo(-50);
    frames.Step();
    EXPECT_NEAR(ContentX(), -50, 0.01);
    book->OnEndDrag(pointer);
    // The content returns by 20 a frame. The last move covers only the remaining 10, and the
    // repeated 0 shows that it stops there.
    for (const float x : {-30, -10, 0, 0}) {
        frames.Step();
        EXPECT_NEAR(ContentX(), x, 0.01);
    }
}

TEST_F(Book, EnablingCompletesATurnAtOnceAndTheCopiesGoWithTheBook) {
    // Three quarters of the way through, the turn is completed to -200 rather than taken back to
    // 0. No frame runs, so enabling has to do it at once.
    DragTo(-150);
    book->OnEndDrag(pointer);
    book->SetEnabled(false);
    book->SetEnabled(true);
    EXPECT_NEAR(ContentX(), -200, 0.01);
    DestroyNow(book);
    // Only the content remains.
    EXPECT_EQ(view->GetTransform()->ChildCount(), 1);
}

TEST_F(Animations, TheShadersGreyClipAndWipe) {
    Screen::Width = 300;
    Screen::Height = 100;
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the view's height is 50, so 100 units fill 100 pixels. With the camera centred on (150,
    // 50), a world position is also its pixel position.
    camera->orthographicSize = 50;
    camera->GetTransform()->SetPosition({150, 50, -10});

    const Ref<Image> grey = Child(window)->AddComponent<Image>();
    grey->SetColor({0, 1, 0, 1});
    // The keyword goes on a copy, because the default material is shared with other graphics.
    grey->SetMaterial(Graphic::DefaultMaterial()->Clone());
    grey->GetMaterial()->SetKeyword("UI_GREY", true);
    const Ref<UIGrayController> tint = grey->GetSceneObject()->AddComponent<UIGrayController>();
    tint->m_GrayColor = {1, 1, 0, 1};
    tint->SetGray(grey->GetMaterial());

    const Ref<SceneObject> mask = Child(window, {120, 20, 60, 60});
    mask->AddComponent<UIEffectMask>();
    const Ref<SceneObject> glow = Particles(mask)->GetSceneObject();
    glow->AddComponent<UIMaskableEffect>();
    // Sparks this large would cover the whole picture, so only the mask can keep pixel 110 dark,
    // while 150 lies inside its span of 120 to 180.
    glow->GetComponent<ParticleSystem>()->startSize = 1000;

    Child(window, {200, 0, 100, 100})->AddComponent<UIEffectSuperHexagon>();
    // Seven frames fall within both kinds of wipe, which end at frames 9 and 17, so the panel is
    // caught partly covered.
    frames.StepFrames(7);

    const Bitmap screen = GraphicsDevice::Current().ReadScreen();
    const Color32 pixel = screen.PixelAt(50, 50);
    // Pure green has a grey value of 0.587 * 255, about 150. The yellow tint keeps that in red and
    // green and removes blue.
    EXPECT_THAT((std::array{pixel.r, pixel.g, pixel.b}), ElementsAre(150, 150, 0));
    EXPECT_GT(screen.PixelAt(150, 50).r, 200);
    EXPECT_EQ(screen.PixelAt(110, 50).r, 0);
    EXPECT_EQ(screen.PixelAt(205, 50).b, 0);
    EXPECT_GT(screen.PixelAt(295, 50).b, 150);
    EXPECT_GT(screen.PixelAt(295, 50).g, 90);
}

}  // namespace
}  // namespace velk::test
