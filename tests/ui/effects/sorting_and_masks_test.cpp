/*
 * Checks how effects inside a window are loaded, sorted, shown, clipped and given back. The
 * Effects fixture routes the load hooks of ZoGUITools to the resource manager, where
 * ScriptedResources records the requests and answers them only when a test calls Deliver. That gap
 * lets a test change a placeholder while its load is pending, then look at the very object it
 * delivered. Clipping is read from a renderer's material after a frame has run, since the masks do
 * their work during the frame.
 */
#include "app/events/ui.h"
#include "runtime/ui/graphics/image.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/vector_matchers.h"
#include "tests/ui/effects/window_test.h"
#include "ui/effects/masks/ui_effect_mask.h"
#include "ui/effects/masks/ui_mask_background.h"
#include "ui/effects/masks/ui_maskable_effect.h"
#include "ui/effects/masks/ui_sprite_mask.h"
#include "ui/effects/sorting/effect_order.h"
#include "ui/effects/sorting/uivo_effect.h"
#include "ui/root/ui_config.h"
#include "ui/root/zogui_tools.h"

namespace velk::test {
namespace {

using testing::ElementsAre;
using ZoEngine::ZoERoot;
using ZoGUI::ZoGUITools;

class Effects : public WindowTest {
protected:
    Effects() {
        // The manager is looked up on every call rather than captured, so the hook follows
        // whichever one is current.
        ZoGUITools::LoadAssetAction = [](const std::string& name, const Type& type,
                                         const ZoEngine::LoadedCallback& callback, ZoEngine::LoadPriority priority) {
            return ZoERoot::ResMgr().LoadAssetAsync(name, type, callback, priority);
        };
        ZoGUITools::LoadAtlasAction = [](const std::string& name, const ZoEngine::LoadedCallback& callback,
                                         ZoEngine::LoadPriority priority) {
            return ZoERoot::ResMgr().LoadAtlasAsync(name, callback, priority);
        };
    }

    Ref<UivoEffect> Placeholder(const Ref<SceneObject>& parent) const {
        // The name is set before the component is attached, so the load is already requested when
        // this returns.
        return Add<UivoEffect>(Child(parent), [](UivoEffect& effect) { effect.EffectName = "fire.prefab"; });
    }

    // Answers the pending request with a fresh object and returns that object's renderer. The
    // effect uses the delivered object itself and not a copy, so tests can observe the effect
    // through it.
    Ref<ParticleRenderer> DeliverFire() {
        const Ref<ParticleRenderer> renderer = Particles({});
        resources.Deliver("fire.prefab", renderer->GetSceneObject());
        return renderer;
    }

    Ref<ParticleRenderer> Maskable(const Ref<SceneObject>& parent) const {
        const Ref<ParticleRenderer> renderer = Particles(parent);
        renderer->GetSceneObject()->AddComponent<UIMaskableEffect>();
        return renderer;
    }

    /// "none" while it is not clipped.
    static std::string ClipOf(const Ref<ParticleRenderer>& renderer) {
        // The keyword decides whether the rectangle applies, so a rectangle left in the material
        // does not count. The four numbers are the minimum and maximum corners, not a position and
        // a size.
        const Ref<Material> material = renderer->SharedMaterial();
        const Vector4 rect = material->GetVector("_ClipRect");
        return material->IsKeywordEnabled(UIMaskableEffect::CLIP_RECT_KEYWORD)
                   ? testing::PrintToString(std::tuple(rect.x, rect.y, rect.z, rect.w))
                   : "none";
    }

    ScriptedResources resources;
};

TEST_F(Effects, DepthFollowsAParentThatHasOvertakenIt) {
    const Ref<UIDepth> depth = Add<UIDepth>(Child(window), [](UIDepth& depth) { depth.isUI = true; });
    // The order is base plus depth, 6000 + 3, and the last argument is the sorting layer.
    depth->SetDepth(3, 6000, 2);
    const Ref<Canvas> nested = depth->GetSceneObject()->GetComponent<Canvas>();
    EXPECT_TRUE(nested->OverrideSorting());
    EXPECT_EQ(std::pair(nested->sortingOrder, nested->sortingLayer), std::pair(6003, 2));

    // The depth of 3 stays, and the first argument becomes the sorting layer, as the check after
    // the resets shows. A parent at 6010 is ahead of 6003, so the depth is counted from the
    // parent: 6010 + 3 = 6013. A parent at 6003 is only level, and the order remains 6003.
    for (const auto& [parent, expected] : {std::pair(6010, 6013), {6003, 6003}}) {
        depth->SetDepthAutoFix(1, 6000, parent);
        EXPECT_EQ(nested->sortingOrder, expected);
    }
    depth->ResetSort(7000);
    depth->ResetDepth(5);
    EXPECT_EQ(std::pair(nested->sortingOrder, nested->sortingLayer), std::pair(7005, 1));

    // The depth component outlives the canvas it sorts, so a refresh has to cope with that canvas
    // being gone.
    DestroyNow(nested);
    EXPECT_NO_THROW(depth->RefreshDepth());
}

TEST_F(Effects, ALoadedEffectIsPlacedSortedAndLayered) {
    canvas->sortingOrder = 500;
    const Ref<UivoEffect> effect = Placeholder(window);
    // All of this is set while the load is pending, so the effect must remember it and apply it on
    // delivery.
    effect->CanvasRoot = canvas;
    effect->EffectPosition = {1, 2, 3};
    effect->SetEffectScale({2, 2, 2});
    effect->SetDepth(4, 9000, 1);
    // With AutoDepth off, the two-argument SetDepth is ignored, so 77 and layer 2 must not appear
    // below.
    effect->AutoDepth = false;
    effect->SetDepth(77, 2);
    EXPECT_EQ(resources.loads.back().priority, ZoEngine::LoadPriority::PostLoad);

    const Ref<SceneObject> fire = DeliverFire()->GetSceneObject();
    // One holder object sits between the effect and its instance.
    EXPECT_EQ(fire->GetTransform()->Parent()->Parent(), effect->GetTransform());
    EXPECT_THAT(fire->GetTransform()->LocalPosition(), IsNear({1, 2, 3}));
    EXPECT_THAT(fire->GetTransform()->LocalScale(), IsNear({2, 2, 2}));
    const Ref<SortingGroup> group = fire->GetComponent<SortingGroup>();
    // The root canvas's order replaces the base of 9000: 500 + 4 = 504.
    EXPECT_EQ(std::tuple(group->sortingOrder, group->sortingLayer, fire->Layer()), std::tuple(504, 1, 5));

    // The layer changes after the request but before delivery, so it has to be read when the
    // instance arrives.
    Placeholder(window)->GetSceneObject()->SetLayer(23);
    EXPECT_EQ(DeliverFire()->GetSceneObject()->Layer(), 23);
}

TEST_F(Effects, AnEffectShowsOnlyWhileVisibleOnAnEnabledCanvas) {
    const Ref<UivoEffect> effect = Placeholder(window);
    effect->CanvasRoot = canvas;
    canvas->SetEnabled(false);
    effect->SetVisible(false);
    const Ref<SceneObject> fire = DeliverFire()->GetSceneObject();
    effect->SetVisible(true);
    // The event concerns another canvas, so it must not reveal the effect, whose own canvas is
    // still disabled.
    ZoEGame::Events::UI::OnCanvasEnableChanged.SafeInvoke(Child(window)->AddComponent<Canvas>(), true);
    EXPECT_FALSE(fire->ActiveSelf());

    // Now both conditions hold: the effect is visible and its canvas is enabled. Losing either one
    // hides the instance.
    canvas->SetEnabled(true);
    ZoEGame::Events::UI::OnCanvasEnableChanged.SafeInvoke(canvas, true);
    EXPECT_TRUE(fire->ActiveSelf());
    effect->SetVisible(false);
    EXPECT_FALSE(fire->ActiveSelf());
}

TEST_F(Effects, OnlyAnEmptyNameCallsBackWithNone) {
    const Ref<UivoEffect> effect = Placeholder(window);
    std::vector<bool> answers;
    const auto note = [&](const Ref<SceneObject>& instance) { answers.push_back(bool(instance)); };
    // An empty name answers at once with nothing and leaves the current EffectName in place.
    effect->LoadAsset("", note);
    EXPECT_EQ(effect->EffectName, "fire.prefab");
    effect->LoadAsset("broken.prefab", note);
    // A material arrives where an object is needed. The callback is not run at all, so this adds
    // no entry to the answers.
    resources.Deliver("broken.prefab", sparks);
    effect->LoadAsset("fire.prefab", note);
    DeliverFire();
    EXPECT_THAT(answers, ElementsAre(false, true));
}

TEST_F(Effects, WhatWasGivenBackIsCleanAndNeverTouchedAgain) {
    const Ref<SceneObject> mask = Child(window);
    mask->AddComponent<UIEffectMask>();
    const Ref<UivoEffect> effect = Placeholder(mask);
    effect->UseEffectMaskable = true;
    const Ref<ParticleRenderer> fire = DeliverFire();
    // Set after delivery, so it has to reach the instance that is already there.
    effect->SetSpriteMaskInteraction(SpriteMaskInteraction::VisibleInsideMask, false);
    frames.Step();
    EXPECT_EQ(ClipOf(fire), "(0, 0, 100, 100)");
    EXPECT_EQ(fire->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);

    // Disabling gives the instance back, and the clipping must be removed first because the next
    // user would inherit it.
    effect->SetEnabled(false);
    EXPECT_EQ(ClipOf(fire), "none");
    // The effect no longer owns the instance, so none of these calls may reach it. It stays
    // active, at scale 1 and without mask interaction.
    effect->SetVisible(false);
    effect->SetEffectScale({9, 9, 9});
    effect->SetSpriteMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask, true);
    EXPECT_TRUE(fire->GetSceneObject()->ActiveSelf());
    EXPECT_THAT(fire->GetTransform()->LocalScale(), IsNear({1, 1, 1}));
    EXPECT_EQ(fire->maskInteraction, SpriteMaskInteraction::None);

    // Enabling requests the asset again, and this second load is never delivered. Releasing twice
    // and then destroying the window must still give back each of the two loads exactly once.
    effect->SetEnabled(true);
    effect->ReleaseAsset();
    effect->ReleaseAsset();
    DestroyNow(window);
    const auto releasedOnce = testing::Field(&ScriptedResources::Load::releases, 1);
    EXPECT_THAT(resources.loads, ElementsAre(releasedOnce, releasedOnce));
}

TEST_F(Effects, AHiddenWindowsInstanceIsPooledAndADestroyedOnesReplaced) {
    PackedWorld world;
    world.content.Write("effects/fire.prefab", R"({"components": [{"$type": "ParticleSystem"}]})");
    world.Pack();
    world.Start();
    // Loading from the packed world takes a number of frames, so this runs them until the particle
    // system appears under the panel.
    const auto shownIn = [&](const Ref<SceneObject>& panel) {
        EXPECT_TRUE(frames.RunUntil([&] { return bool(panel->GetComponentInChildren<ParticleSystem>()); }));
        return panel->GetComponentInChildren<ParticleSystem>();
    };
    frames.Step();

    const Ref<SceneObject> panel = Child(window);
    Placeholder(panel)->UseEffectMaskable = true;
    const Ref<ParticleSystem> fire = shownIn(panel);
    panel->SetActive(false);
    // The instance has to leave the panel when it is hidden; as a child it would be destroyed
    // together with the panel.
    EXPECT_FALSE(fire->GetTransform()->IsChildOf(panel->GetTransform()));
    panel->SetActive(true);
    EXPECT_EQ(shownIn(panel), fire);

    // This time the panel is destroyed while it shows the instance, so the next placeholder must
    // receive a live one and not a dead reference from the pool.
    DestroyNow(panel);
    Placeholder(window);
    EXPECT_TRUE(shownIn(window)->IsActiveAndEnabled());
}

TEST_F(Effects, AWindowNumbersItsEffectsInEditorModeOnly) {
    const Ref<UivoEffect> first = Placeholder(window);
    const Ref<SceneObject> nested = Child(window);
    nested->AddComponent<Canvas>();
    const Ref<UivoEffect> manual = Placeholder(nested), hidden = Placeholder(nested);
    manual->AutoDepth = false;
    nested->SetActive(false);

    // AssetBundle mode goes first, while the depths are still 0, to show that it writes nothing.
    // In Editor mode the effect on the inactive object is numbered too, and it gets 3 although the
    // manual one before it keeps 0.
    for (const auto& [mode, expected] : {std::pair(ZoEngine::ResourceMode::AssetBundle, std::tuple(0, 0, 0)),
                                         {ZoEngine::ResourceMode::Editor, {1, 0, 3}}}) {
        ZoERoot::resourceMode = mode;
        window->AddComponent<ZoGUI::UIConfig>();
        EXPECT_EQ(std::tuple(first->Depth, manual->Depth, hidden->Depth), expected);
    }
}

TEST_F(Effects, PlacedEffectsKeepTheirOrder) {
    const Ref<SceneObject> holder = Child(window);
    const Ref<ParticleRenderer> renderer = Particles(holder);
    renderer->sortingLayer = 2;
    // An inactive renderer has to be sorted as well.
    renderer->GetSceneObject()->SetActive(false);
    holder->AddComponent<UIEffectRenderqueue>()->RenderSortQueue = 12;
    holder->AddComponent<UIEffectRelativeCanvas>()->CanvasOrderRelativeRoot = 3;
    // Set after the components were added, so the relative order must be worked out during the
    // frame: 40 + 3 = 43.
    canvas->sortingOrder = 40;
    frames.Step();
    EXPECT_EQ(std::pair(renderer->sortingLayer, renderer->sortingOrder), std::pair(0, 12));
    EXPECT_TRUE(holder->GetComponent<Canvas>()->OverrideSorting());
    EXPECT_EQ(holder->AddComponent<UIEffectCanvas>()->CustomSortOrder, 43);

    SceneObject::Create()->AddComponent<UIEffectRelativeCanvas>();
    frames.Step();
    // Taking the error out of the log is required, because TearDown fails on anything left in it.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre("no root canvas"));
}

TEST_F(Effects, NestedMasksClipToWhatTheyShare) {
    const struct {
        Rect inner;
        float padding;
        bool innerSortsItself;
        // The inner rectangle spans 5 to 20 and the outer 0 to 10, so they share 5 to 10. A
        // padding of 1 pulls the outer edge in to 9. Rectangles that do not meet give an empty
        // clip rather than an inverted one. A canvas that sorts itself cuts the inner mask off
        // from the outer, leaving the full 5 to 20.
        const char* clip;
    } cases[] = {
        {{5, 5, 15, 15}, 0, false, "(5, 5, 10, 10)"},
        {{5, 5, 15, 15}, 1, false, "(5, 5, 9, 9)"},
        {{30, 30, 5, 5}, 0, false, "(0, 0, 0, 0)"},
        {{5, 5, 15, 15}, 0, true, "(5, 5, 20, 20)"},
    };
    for (const auto& row : cases) {
        const Ref<SceneObject> outer = Child(window, {0, 0, 10, 10}), inner = Child(outer, row.inner);
        outer->AddComponent<UIEffectMask>()->padding = Vector4::One() * row.padding;
        inner->AddComponent<UIEffectMask>();
        const Ref<ParticleRenderer> renderer = Maskable(inner);
        frames.Step();
        // The canvas is added after a frame has already clipped the renderer, so the masks must
        // notice the change.
        inner->AddComponent<Canvas>()->SetOverrideSorting(row.innerSortsItself);
        frames.Step();
        EXPECT_EQ(ClipOf(renderer), row.clip);
    }
    // Clipping belongs on copies; a keyword set on the shared material would affect every renderer
    // that uses it.
    EXPECT_THAT(sparks->keywords, testing::IsEmpty());
}

TEST_F(Effects, AMaskPushesOnlyChangesAndOnlyToWhatItReaches) {
    const Ref<SceneObject> mask = Child(window), apart = Child(mask);
    mask->AddComponent<UIEffectMask>();
    apart->AddComponent<Canvas>()->SetOverrideSorting(true);
    const Ref<ParticleRenderer> clipped = Maskable(mask), freed = Maskable(apart), foreign = Maskable(mask);
    // This material's shader is not the one the sparks use, and the mask has to leave it alone.
    foreign->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    frames.Step();
    EXPECT_EQ(ClipOf(freed), "none");
    EXPECT_EQ(ClipOf(foreign), "none");

    // The made-up rectangle works as a marker. While nothing moves it must survive the frame,
    // which shows that the mask does not write it again.
    clipped->SharedMaterial()->SetVector("_ClipRect", {7, 7, 7, 7});
    frames.Step();
    EXPECT_EQ(ClipOf(clipped), "(7, 7, 7, 7)");
    const Ref<ParticleRenderer> late = Maskable(mask);
    frames.Step();
    EXPECT_EQ(ClipOf(late), "(0, 0, 100, 100)");
    // Moving the mask is a real change, so the marker is replaced by 0 + 10 to 100 + 10.
    mask->GetTransform()->SetLocalPosition({10, 0, 0});
    frames.Step();
    EXPECT_EQ(ClipOf(clipped), "(10, 0, 110, 100)");
}

TEST_F(Effects, ASpriteMaskHoldsItsSpriteWhileEnabled) {
    const Ref<SpriteMask> shape = window->AddComponent<SpriteMask>();
    const Ref<UISpriteMask> mask =
        Add<UISpriteMask>(window, [](UISpriteMask& mask) { mask.spriteName = "EmptySprite.png"; });
    // The name of the empty sprite needs no load.
    EXPECT_THAT(resources.loads, testing::IsEmpty());

    mask->spriteName = "star.png";
    mask->CheckResource();
    const Ref<Texture2D> texture = MakeRef<Texture2D>(4, 2);
    resources.Deliver("star.png", texture);
    // A plain texture is wrapped in a sprite that covers all of it, 4 by 2.
    EXPECT_EQ(shape->sprite->rect, (Rect{0, 0, 4, 2}));
    mask->SetEnabled(false);
    EXPECT_EQ(shape->sprite, ZoGUITools::GetEmptySprite());
    EXPECT_EQ(resources.loads.back().releases, 1);

    mask->SetEnabled(true);
    // When a finished sprite arrives instead of a texture, it is used as it is.
    const Ref<Sprite> star = MakeRef<Sprite>(texture);
    resources.Deliver("star.png", star);
    EXPECT_EQ(shape->sprite, star);
    // A material is neither a sprite nor a texture, so the mask falls back to the empty sprite
    // instead of keeping the star.
    mask->LoadAtlasCallback("star.png", sparks);
    EXPECT_EQ(shape->sprite, ZoGUITools::GetEmptySprite());
}

TEST_F(Effects, BackgroundsAreDimmedByLevel) {
    using enum UIMaskBackground::MaskLevel;
    for (const auto& row : {std::pair(None, Color::White()), {Level2, {0, 0, 0, 0.5f}}, {Level3, {0, 0, 0, 0.3f}}}) {
        const Ref<Image> image = Child(window)->AddComponent<Image>();
        // The level is set before attaching, and no frame runs before the check, so the colour has
        // to be applied as the component starts. None leaves the image white.
        Add<UIMaskBackground>(image->GetSceneObject(), [&](UIMaskBackground& mask) { mask.maskLevel = row.first; });
        EXPECT_EQ(image->GetColor(), row.second);
    }
}

}  // namespace
}  // namespace velk::test
