/*
 * Drives the lazily loading UI controls with hand-made loads, so a test decides when an asset
 * arrives, what it is, and whether it arrives at all. The fixture redirects the two load hooks of
 * ZoGUITools to Begin(), which records each request in `loads`; a test then calls Deliver() on an
 * entry and looks at the control and at the releases noted there. Event handlers append to shared
 * notes, which TakeNotes() returns as one line and empties. Add() fills in fields before a
 * component is attached, since the controls read them in their first callbacks.
 */
#include <deque>
#include <random>

#include "app/events/hero.h"
#include "app/events/ui.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "config/sqlite_load.h"
#include "config/tables/conf_localize.h"
#include "config/tables/conf_param.h"
#include "config/writer/config_writer.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/scene/instantiate.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/ui/touch_test.h"
#include "ui/controls/lazy_load_button.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/controls/lazy_load_input_field.h"
#include "ui/controls/lazy_load_raw_image.h"
#include "ui/controls/lazy_load_slider.h"
#include "ui/controls/lazy_load_text_pro.h"
#include "ui/controls/lazy_load_toggle.h"
#include "ui/events/event_trigger_listener.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ZoEngine::LoadedCallback;
using ZoEngine::LoadPriority;

// Stands in for the loader that a control holds while its asset is in use. It keeps the delay of
// each release, so a test can check both how often and with what delay a control let go.
struct ScriptedLoad final : ZoEngine::IResLoader {
    int GetResId() const override { return 0; }
    void Release(float delay) override { releases.push_back(delay); }

    /// As with a real load, nothing arrives after the release.
    void Deliver(const Ref<Object>& asset) {
        if (releases.empty() && callback)
            std::exchange(callback, {})(name, asset);
    }

    std::string name;
    LoadedCallback callback;
    LoadPriority priority{};
    std::vector<float> releases;
};

class Lazy : public test::TouchTest {
protected:
    Lazy() {
        // Both hooks end in the same function. The asset hook also receives the wanted type, which
        // is dropped because the test chooses what to deliver.
        ZoGUITools::LoadAtlasAction = {this, &Lazy::Begin};
        ZoGUITools::LoadAssetAction = [this](const std::string& name, const Type&, const LoadedCallback& callback,
                                             LoadPriority priority) { return Begin(name, callback, priority); };
    }

    // Records the request and hands its entry back as the loader. With `cached` set, the callback
    // runs before this function returns, so the control gets its asset before it has the loader
    // pointer, an order it must also cope with.
    ZoEngine::IResLoader* Begin(const std::string& name, const LoadedCallback& callback, LoadPriority priority) {
        ScriptedLoad& load = loads.emplace_back();
        load.name = name;
        load.callback = callback;
        load.priority = priority;
        if (cached)
            load.Deliver(cached);
        return &load;
    }

    /// As a template would make it: with these fields set before any callback.
    template <class T>
    Ref<T> Add(const std::vector<std::pair<const char*, Value>>& fields = {}, Ref<SceneObject> object = {}) {
        // The component is created detached, given its fields by name through reflection, and
        // attached last. Attaching it first would run its callbacks with default values.
        const Ref<T> component = Component::CreateInstance<T>();
        for (const auto& [name, value] : fields)
            TypeOf<T>().SetMember(component.Get(), name, value);
        return (object ? object : AddArea("Item", {0, 0, 200, 100}, window))->Attach(component).template As<T>();
    }

    template <class T>
    Ref<T> AddSwapping(SpriteNameState names) {
        // A sprite swap needs an image to act on, so the control is attached to an object that
        // already has one.
        return Add<T>({{"transition", Selectable::Transition::SpriteSwap}, {"spriteStateName", names}}, AddBody());
    }

    // This image has no sprite name and starts no load, so entry 0 in `loads` belongs to the
    // control under test.
    Ref<SceneObject> AddBody() { return Add<LazyLoadImage>()->GetSceneObject(); }

    // The uneven 8 by 4 size lets a test recognise the texture's native size in a layout.
    static Ref<Texture> NewTexture() { return MakeRef<Texture2D>(8, 4); }
    static Ref<Sprite> NewSprite() { return MakeRef<Sprite>(NewTexture()); }

    /// Its handlers note their arguments.
    auto NoteArguments() {
        return [this](const auto&... arguments) { (notes.push_back(ToText(arguments)), ...); };
    }

    // A deque keeps its elements in place when it grows. Controls hold pointers to these entries,
    // and a callback may start another load while Begin() still uses its own entry; a vector could
    // move them.
    std::deque<ScriptedLoad> loads;
    /// When set, it is delivered from inside the hook.
    Ref<Object> cached;
    Ref<SceneObject> window = AddArea("Window", {0, 0, 400, 400});
    Ref<Sprite> placeholder = ZoGUITools::GetEmptySprite();
};

TEST_F(Lazy, AnImageKeepsItsSpriteUntilTheNextHasArrived) {
    const auto image =
        Add<LazyLoadImage>({{"spriteName", "a"}, {"needSetNativeSize", true}, {"needSetFillAmmount", 0.5f}});
    image->OnLoaded += NoteArguments();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(image->GetSprite(), placeholder);
    // An image asks with the highest priority seen here, while a control's swap sprites use Prior.
    EXPECT_EQ(loads.at(0).priority, LoadPriority::MostPrior);
    const Ref<Sprite> first = NewSprite();
    loads.at(0).Deliver(first);
    EXPECT_EQ(image->GetUiRect()->SizeDelta(), Vector2(8, 4));
    EXPECT_EQ(image->FillAmount(), 0.5f);

    // The name already shown is reported again at once without a load, and the empty name is
    // ignored. Entry 1 therefore belongs to "b" and entry 2 to "c".
    image->Load("a");
    image->Load("");
    image->Load("b");
    // The loader of "a" is still held while "b" is on its way, because its sprite is the one on
    // screen.
    EXPECT_THAT(loads.at(0).releases, IsEmpty());
    image->Load("c");
    // A second change before anything has arrived lets go of the oldest loader, with delay -1, yet
    // the old sprite stays visible until "c" is there.
    EXPECT_THAT(loads.at(0).releases, ElementsAre(-1));
    EXPECT_EQ(image->GetSprite(), first);

    const Ref<Texture> texture = NewTexture();
    loads.at(2).Deliver(texture);
    // A plain texture is accepted too and gets wrapped in a sprite.
    EXPECT_EQ(image->GetSprite()->texture, texture);
    EXPECT_THAT(loads.at(1).releases, ElementsAre(10));
    EXPECT_EQ(TakeNotes(), "a a c");

    image->Unload();
    EXPECT_EQ(image->GetSprite(), placeholder);
    image->Load("c");
    // After Unload() the name "c" counts as new again: it starts entry 3 and reports nothing until
    // that arrives.
    EXPECT_EQ(TakeNotes(), "");
    loads.at(3).Deliver(first);
    EXPECT_EQ(image->GetSprite(), first);

    // The placeholder's own name is answered without a load, which is why there are still four
    // entries, and the previous loader is released.
    image->Load("EmptySprite.png");
    EXPECT_EQ(image->GetSprite(), placeholder);
    EXPECT_EQ(loads.size(), 4);
    EXPECT_THAT(loads.at(3).releases, ElementsAre(10));
}

// Covers a control that is destroyed without ever having been active. Deliver() does nothing after
// a release, so the logged error also shows that destruction had not released the load; the late
// callback has to do that itself.
TEST_F(Lazy, AnImageThatWasNeverActiveReportsALateLoadAndStillReleasesIt) {
    window->SetActive(false);
    Add<LazyLoadImage>()->Load("a");
    DestroyNow(window);
    loads.at(0).Deliver(NewSprite());
    frames.Step();
    EXPECT_THAT(log.errors, ElementsAre("<LazyLoadImage>.LoadAtlasCallback is null"));
    EXPECT_THAT(loads.at(0).releases, ElementsAre(10));
}

TEST_F(Lazy, ARawImageReportsEachResultAndRetriesOnlyWhenAsked) {
    const auto image = Add<LazyLoadRawImage>({{"rawImageName", "sky"}});
    image->OnLoaded += NoteArguments();
    image->OnLoadedResult += NoteArguments();
    // A null asset is a failed load: the placeholder's texture is shown and nothing is retried
    // until Load() is called.
    loads.at(0).Deliver({});
    EXPECT_EQ(image->GetTexture(), placeholder->texture);
    image->Load();
    const Ref<Sprite> sprite = NewSprite();
    loads.at(1).Deliver(sprite);
    EXPECT_EQ(image->GetTexture(), sprite->texture);
    // The texture is already there, so this call reports the name again and adds no third entry.
    image->Load();
    EXPECT_EQ(TakeNotes(), "False sky True sky sky");
    EXPECT_EQ(loads.size(), 2);

    image->SetTexture(NewTexture());
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(image->GetTexture()->Width(), 8);
    EXPECT_EQ(loads.size(), 2);
}

// A picture read from disk goes through a running resource world and not through the scripted
// hooks. The width of 13 tells the picture apart from other textures.
TEST_F(Lazy, APictureFileLoadsOnceActiveAndIsForgottenWhenHidden) {
    test::PackedWorld world;
    world.Pack();
    world.Start();
    const std::string path = data.Write("face.png", AsText(Bitmap::OfSize(13, 2).EncodePng()));
    const auto image = Add<LazyLoadRawImage>();
    image->OnLoadedResult += NoteArguments();

    window->SetActive(false);
    image->Load(path, "");
    // Several frames pass while the window is hidden, to show that the request waits and does not
    // load in the background.
    frames.StepFrames(6);
    EXPECT_FALSE(image->GetTexture());
    window->SetActive(true);
    ASSERT_TRUE(frames.RunUntil([&] { return !notes.empty(); }));
    EXPECT_EQ(image->GetTexture()->Width(), 13);
    // The same path is reported as loaded at once, hence the second "True" without another wait.
    image->Load(path, "");
    EXPECT_EQ(TakeNotes(), "True True");

    window->SetActive(false);
    window->SetActive(true);
    frames.StepFrames(6);
    EXPECT_EQ(image->GetTexture(), placeholder->texture);
    // Called while `world` still exists, as it is a local that goes away at the end of the test.
    FrameLoop::Shutdown();
}

// Runs random sequences of actions on all the controls together and then checks one rule: after
// the window is gone, each load has been released once, neither leaked nor released twice.
TEST_F(Lazy, ClosingAWindowReleasesEveryLoadExactlyOnce) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(seed);
        // The generator's sequence is fixed by the C++ standard, so a failing seed fails again.
        // `cached` carries over between rounds, so replay a seed together with the ones before it.
        std::mt19937 random(seed);
        // Includes the empty name and the placeholder's name, the two that are answered without a
        // load.
        const auto name = [&] { return std::array{"a", "b", "c", "", "EmptySprite.png"}[random() % 5]; };
        const auto asset = [&] { return std::array<Ref<Object>, 3>{NewSprite(), NewTexture(), {}}[random() % 3]; };

        // The member is replaced because Add() places new controls in it.
        window = AddArea("Window", {0, 0, 400, 400});
        const auto image = Add<LazyLoadImage>({{"spriteName", name()}});
        const auto raw = Add<LazyLoadRawImage>({{"rawImageName", name()}});
        const auto text = Add<LazyLoadText>({{"fontName", name()}});
        const auto linked = Add<LazyLoadTextPro>({{"spriteName", name()}});
        const auto button = AddSwapping<LazyLoadButton>({name(), name(), name(), name()});
        AddSwapping<LazyLoadToggle>({name()});
        AddSwapping<LazyLoadInputField>({name()});
        AddSwapping<LazyLoadSlider>({name()});
        AddSwapping<LazyLoadScrollbar>({name()});
        // About one callback in three starts another load from inside the handler, which tests a
        // control being changed while it is still processing an arrival.
        image->OnLoaded += [&](const std::string&) { random() % 3 ? void() : image->Load(name()); };
        raw->OnLoaded += [&](const std::string&) { random() % 3 ? void() : raw->Load(name()); };

        // The order of the entries does not matter, but changing it or adding one alters what each
        // seed does.
        const Action<> steps[] = {
            [&] { image->Load(name()); },
            [&] { raw->Load(name()); },
            [&] { image->Unload(), raw->SetTexture({}); },
            [&] { text->CheckResource(), linked->CheckResource(); },
            [&] { window->SetActive(!window->ActiveSelf()); },
            [&] { button->transition = static_cast<Selectable::Transition>(random() % 3); },
            [&] { cached = asset(); },
            [&] { loads.empty() ? void() : loads[random() % loads.size()].Deliver(asset()); },
            [&] { frames.Step(), ReferencePool::Update(); },
        };
        for (int step = 0; step < 60; ++step)
            steps[random() % std::size(steps)]();

        // Destroy() takes effect when the frame is stepped. The handlers refer to locals of this
        // round and the controls point into `loads`, so the window must be gone before the round
        // ends and before the entries are cleared.
        Destroy(window);
        frames.Step();
        for (const ScriptedLoad& load : loads)
            ASSERT_EQ(load.releases.size(), 1) << load.name;
        loads.clear();
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Lazy, AControlGetsItsSpritesTogetherAndLosesThemWhenDisabled) {
    // Two names are set, so two loads start; the empty ones start none.
    const auto button = AddSwapping<LazyLoadButton>({.pressedSpriteName = "down", .disabledSpriteName = "off"});
    EXPECT_EQ(loads.at(0).priority, LoadPriority::Prior);
    const Ref<Sprite> pressed = NewSprite();
    loads.at(0).Deliver(pressed);
    // One of two sprites has arrived and nothing is applied yet. The null that follows counts as
    // an answer as well, so the set is then complete and the pressed sprite appears.
    EXPECT_FALSE(button->GetSpriteState().pressed);
    loads.at(1).Deliver({});
    EXPECT_EQ(button->GetSpriteState().pressed, pressed);
    button->SetEnabled(false);
    EXPECT_FALSE(button->GetSpriteState().pressed);

    const auto slider = AddSwapping<LazyLoadSlider>({"hover"});
    // Unlike the button, the slider has not asked for anything yet; its load appears after the
    // next frame. Disabling it while that load is pending does not release it.
    EXPECT_EQ(loads.size(), 2);
    frames.Step();
    slider->SetEnabled(false);
    EXPECT_THAT(loads.at(2).releases, IsEmpty());
}

TEST_F(Lazy, GrayReachesAButtonsImagesAndTextsAndIsUndone) {
    const auto button = Add<LazyLoadButton>({}, AddBody());
    const auto image = button->GetSceneObject()->GetComponent<LazyLoadImage>();
    const auto label = Add<LazyLoadText>({}, AddArea("Label", {}, button->GetSceneObject()));
    const auto outline = label->GetSceneObject()->AddComponent<Outline>();
    label->SetColor({1, 0, 0, 1});
    const Ref<Material> plain = image->GetMaterial();

    button->SetGray(true);
    // The second call must not store the gray look as the original, or SetGray(false) could not
    // restore the red text and the plain material.
    button->SetGray(true);
    const Ref<Material> gray = image->GetMaterial();
    EXPECT_EQ(gray->Name(), "GrayMaterial");
    EXPECT_TRUE(gray->IsKeywordEnabled("UI_GREY"));
    // Gray is a separate material. Setting the keyword on the plain one would turn other users of
    // it gray too.
    EXPECT_FALSE(plain->IsKeywordEnabled("UI_GREY"));
    EXPECT_EQ(label->GetColor(), label->grayColor);
    EXPECT_FALSE(outline->Enabled());

    button->SetGray(false);
    EXPECT_EQ(image->GetMaterial(), plain);
    EXPECT_EQ(label->GetColor(), Color(1, 0, 0, 1));
    EXPECT_TRUE(outline->Enabled());
    image->SetGray(true);
    // The same gray material is used again and not created anew.
    EXPECT_EQ(image->GetMaterial(), gray);

    const auto linked = Add<LazyLoadTextPro>();
    const auto edge = linked->GetSceneObject()->AddComponent<Outline>();
    edge->SetColor(Color::White());
    linked->SetGray(true);
    // With this text type the outline is turned black and later gets its colour back, whereas the
    // label above has its outline switched off.
    EXPECT_EQ(edge->GetColor(), Color::Black());
    linked->SetGray(false);
    EXPECT_EQ(edge->GetColor(), Color::White());
}

TEST_F(Lazy, ACopiedButtonBindsItsOwnBadgeAndRaisesItsHooksInOrder) {
    // Hiding the window keeps the original from running its callbacks, so the notes come from the
    // copy alone.
    window->SetActive(false);
    const Ref<SceneObject> body = AddBody();
    Add<LazyLoadButton>({{"redPointId", "mail"},
                         {"redPointGO", AddArea("Dot", {}, body)},
                         {"helpTitle", 5},
                         {"helpContent", 6},
                         {"waySn", 3},
                         {"wayParam", 4}},
                        body);
    Functions::RedPoint::BindRedPointGO += [&](const std::string& id, const auto&) { notes.push_back("+" + id); };
    Functions::RedPoint::UnBindRedPointGO += [&](const std::string& id, const auto&) { notes.push_back("-" + id); };
    Functions::RedPoint::ResetServerRedPoint += NoteArguments();
    Functions::HelpTips::OnHelpClick += Note("help");
    // Packs both values into one number: 3 * 10 + 4 gives the 34 expected below.
    Events::WayJump::Jump += [&](int sn, const Value& param) { notes.push_back(ToText(sn * 10 + param.As<int>())); };

    const auto button = Instantiate(body, canvas->GetTransform())->GetComponent<LazyLoadButton>();
    Tap({50, 50}, 0.125);
    // Fixes the order: the badge is bound when the copy appears, then a tap raises help, the badge
    // reset and the jump.
    EXPECT_EQ(TakeNotes(), "+mail help mail False 34");

    button->helpContent = 0;
    // Setting the id it already has neither unbinds nor binds. The empty id unbinds and hides the
    // copy's own "Dot".
    button->SetRedPointId("mail");
    button->SetRedPointId("");
    EXPECT_FALSE(button->GetTransform()->Find("Dot")->GetSceneObject()->ActiveSelf());
    Tap({50, 50}, 0.125);
    button->SetRedPointId("bag");
    // Destroying the button must unbind its badge, or "bag" would keep a reference to an object
    // that is gone.
    DestroyNow(button);
    EXPECT_EQ(TakeNotes(), "-mail 34 +bag -bag");
}

TEST_F(Lazy, AButtonShowsOnlyWhileNoReasonHidesIt) {
    const auto button = Add<LazyLoadButton>();
    // Before InitHideFlag() a reason changes what Visible() answers but leaves the object active.
    button->SetActive(EActive::Guide, false);
    EXPECT_TRUE(button->IsActiveAndEnabled());
    EXPECT_FALSE(button->Visible());
    EXPECT_TRUE(Add<LazyLoadToggle>()->Visible());

    button->InitHideFlag();
    button->SetActive(EActive::Guide, false);
    button->SetActive(EActive::Function, false);
    // Calling it again must keep the reasons already held: with Guide lifted, Function still hides
    // the button.
    button->InitHideFlag();
    button->SetActive(EActive::Guide, true);
    EXPECT_FALSE(button->IsActiveAndEnabled());
    button->SetActive(EActive::Function, true);
    EXPECT_TRUE(button->IsActiveAndEnabled());
    EXPECT_TRUE(button->Visible());
}

TEST_F(Lazy, TogglesKeepTheirNodesRightAndHintWhenLocked) {
    const auto group = window->AddComponent<ToggleGroup>();
    const auto addToggle = [&](float x, bool on) {
        const Ref<SceneObject> body = AddTarget("Tab", {x, 0, 100, 100}, window);
        return Add<LazyLoadToggle>({{"group", group},
                                    {"isOn", on},
                                    {"interactable", false},
                                    {"nodeShow", UiRect::Of(AddArea("On", {}, body))},
                                    {"nodeHide", UiRect::Of(AddArea("Off", {}, body))}},
                                   body);
    };
    const auto left = addToggle(0, true), right = addToggle(100, false);
    // Joins the names of the active nodes, left toggle first. "OnOff" therefore means left is on
    // and right is off.
    const auto shown = [&] {
        std::string names;
        for (const auto& node : {left->nodeShow, left->nodeHide, right->nodeShow, right->nodeHide})
            names += node->GetSceneObject()->ActiveSelf() ? node->Name() : "";
        return names;
    };
    EXPECT_EQ(shown(), "OnOff");
    // Both toggles were made with interactable false, yet this tap switches them; it takes
    // SetInteractable(false) further down to lock them.
    Tap({150, 50});
    EXPECT_EQ(shown(), "OffOn");
    left->onValueChanged += Note("changed");
    left->SetOnOffOnWithoutNotify(true);
    EXPECT_EQ(shown(), "OnOff");

    for (const auto& toggle : {left, right}) {
        toggle->SetInteractable(false);
        toggle->InteractableClick += Note(toggle == left ? "left" : "right");
    }
    Tap({50, 50});
    Tap({150, 50});
    // Both locked toggles are tapped, but the left one is already on, so just the right one hints.
    // The absence of "changed" also confirms that the silent switch raised no event.
    EXPECT_EQ(TakeNotes(), "right");
}

TEST_F(Lazy, AnInputFieldReportsItsFocusAndItsLimit) {
    const auto label = Add<Text>();
    const Ref<SceneObject> hint = AddArea("Hint", {});
    const auto field = Add<LazyLoadInputField>({{"textComponent", label}, {"holderImage", hint}}, AddBody());
    field->OnFocused += NoteArguments();
    field->OnCharacterLimit += NoteArguments();
    Tap({50, 50});
    Input::Push(Input::Typed{"hero"});
    // Typed text is queued and read by the field during the next frame.
    frames.Step();
    EXPECT_FALSE(hint->ActiveSelf());
    // Lowering the limit below the present length cuts the text at once: "hero" becomes "her",
    // which is also what the event reports.
    field->SetCharacterLimit(3);
    EXPECT_EQ(TakeNotes(), "True her");
    EXPECT_EQ(label->GetText(), "her");
    field->SetText("");
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(Lazy, TextsAndSoundsTakeTheirConfiguredDefaultsAtTheStart) {
    // Started before any configuration is loaded, so its sound ends up as -1. The toggle made
    // afterwards gets the configured 77.
    const auto early = Add<LazyLoadButton>({{"VoiceSn", 0}});
    frames.Step();
    ConfigWriter content;
    content.Add<ZoEGame::ConfLocalize>({{1, "Buy"}, {2, ""}}).Add<ZoEGame::ConfParam>({{"Audio_UI_CommonBtn", "77"}});
    SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
    ZoGUITools::InitParamConf();
    // Drops whatever was logged earlier, so the final check sees the errors of the second half
    // alone.
    log.errors.clear();
    const auto late = Add<LazyLoadToggle>();
    const auto local = Add<LazyLoadText>({{"LocalizeSN", 1}}), coded = Add<LazyLoadText>({{"LocalizeSN", 1}});
    const auto blank = Add<LazyLoadText>({{"LocalizeSN", 2}});
    // Text set from code before the first frame wins over the localized one, even when it is
    // empty.
    coded->SetText("");
    frames.Step();

    EXPECT_EQ(early->VoiceSn, -1);
    EXPECT_EQ(late->VoiceSn, 77);
    EXPECT_EQ(local->GetText(), "Buy");
    EXPECT_EQ(coded->GetText(), "");
    EXPECT_THAT(log.errors, ElementsAre("<LazyLoadText>.Start 配置信息为空 2  /Canvas/Window/Item"));
}

TEST_F(Lazy, ATextUsesTheDefaultFontUntilItsOwnArrives) {
    window->GetTransform()->SetParent({});
    ZoGUITools::DefaultFont = MakeRef<FontAsset>(Bytes());
    const auto text = Add<LazyLoadText>({{"fontName", "brush"}});
    frames.Step();
    EXPECT_EQ(text->GetFont(), ZoGUITools::DefaultFont);
    // Both fonts are built from empty bytes, so the checks compare which object is in use and not
    // its contents.
    const auto own = MakeRef<FontAsset>(Bytes());
    loads.at(0).Deliver(own);
    // Hiding the window keeps the loaded font and its loader, unlike a control's swap sprites,
    // which are dropped when it is disabled.
    window->SetActive(false);
    EXPECT_EQ(text->GetFont(), own);
    EXPECT_THAT(loads.at(0).releases, IsEmpty());
}

TEST_F(Lazy, ALinkDarkensWhilePressedAndReportsItsId) {
    const auto text = Add<LazyLoadTextPro>({{"fontSize", 40.0f}, {"text", "<link=map>Go</link> on"}});
    text->OnClickLink += NoteArguments();
    text->OnClickNotLink += Note("none");
    Finger(TouchPhase::Began, {10, 80});
    // Characters are counted without the tags: in "Go on", index 1 is the "o" inside the link and
    // index 3 the "o" after it. Pressing multiplies the colour by 0.8, and 255 * 0.8 is 204.
    EXPECT_EQ(text->CharacterColor(1), (Color32{204, 204, 204, 255}));
    EXPECT_EQ(text->CharacterColor(3).r, 255);
    Finger(TouchPhase::Ended, {10, 80});
    EXPECT_EQ(text->CharacterColor(1).r, 255);

    Finger(TouchPhase::Began, {10, 80});
    // The text changes between press and release and no longer contains a link. The release must
    // then report no link, and not look up the one that was pressed.
    text->SetText("Gone");
    Finger(TouchPhase::Ended, {10, 80});
    EXPECT_EQ(TakeNotes(), "map none");
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace velk::ZoGUI
