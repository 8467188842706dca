/*
 * Exercises the screens and helpers around the interface root: reference size, loading screen,
 * hints, splash, coordinate conversion and the tutorial mask. BuildRoot fills the static layers
 * and camera of ZoGUITools, which Tap relies on and Add uses as its default parent. Tap turns an
 * object's place into a touch on the input queue, so a button is reached through the event system
 * and not by calling its handler.
 */
#include "app/events/ui.h"
#include "app/main/main.h"
#include "app/startup/start_up.h"
#include "config/tables/conf_param.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/events/event_system.h"
#include "tests/config/config_test.h"
#include "tests/support/scripted_device.h"
#include "ui/controls/lazy_load_button.h"
#include "ui/events/event_trigger_listener.h"
#include "ui/guide/guide_hight_pass_event_light_mask.h"
#include "ui/root/zoe_gui_extensions.h"
#include "ui/root/zogui_tools.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/ui_limit_hint_tip.h"
#include "ui/util/camera_util.h"
#include "ui/util/gsc_util.h"
#include "ui/util/input_limit_text.h"

namespace velk::ZoGUI {
namespace {

using ZoEGame::LoadingScreen;
using ZoEGame::TextId;

class Screens : public test::ConfigTest {
protected:
    // The screen size is set before CalculateScreen, which derives the reference size from it, and
    // the camera stands under the root before the reset. At 960 x 540 one canvas unit is half a
    // pixel.
    static void BuildRoot(int width = 1920, int height = 1080) {
        Screen::Width = width;
        Screen::Height = height;
        const Ref<SceneObject> root = SceneObject::Create("UIRoot");
        SceneObject::Create("Camera", root->GetTransform())->AddComponent<Camera>()->orthographic = true;
        ZoGUITools::CalculateScreen();
        ZoGUITools::ResetUIRootForScreen(root);
    }

    static std::string TextAt(std::string_view path) {
        return Scene::FindObject(path)->GetComponent<Text>()->GetText();
    }

    // The default parent is read at each call, so it is the base layer of the latest root.
    template <class T>
    static Ref<T> Add(const Ref<Transform>& parent = ZoGUITools::BaseLayer) {
        return UiRect::Create("Part", parent)->GetSceneObject()->AddComponent<T>();
    }

    void Tap(const Ref<SceneObject>& target) {
        // A frame passes first, so that a target created just now has its place before its
        // position is read.
        frames.Step();
        const Vector2 at = UiRect::WorldToScreenPoint(target->GetTransform()->Position(), ZoGUITools::UICamera);
        Input::Push(Touch{0, TouchPhase::Began, at});
        Input::Push(Touch{0, TouchPhase::Ended, at});
        frames.StepFrames(2);
    }

    test::ScriptedDevice device;
};

TEST_F(Screens, TheReferenceSizeFitsTheWidthOnlyBelowTheRatio) {
    // The third number is the match value, 1 for height and 0 for width. A ratio of 1.7 is less
    // than 16:9 and still fits the height: 1080 * 1.7 = 1836. At 2048 x 1536 the width is fitted:
    // 1920 * 1536 / 2048 = 1440.
    for (const auto& [pixels, fitted] : {std::pair<Vector2Int, Vector3>{{2400, 1080}, {2400, 1080, 1}},
                                         {{2048, 1536}, {1920, 1440, 0}},
                                         {{1700, 1000}, {1836, 1080, 1}}}) {
        Screen::Width = pixels.x;
        Screen::Height = pixels.y;
        ZoGUITools::CalculateScreen();
        EXPECT_LT(Vector3::Distance({ZoGUITools::ScreenWidth, ZoGUITools::ScreenHeight, ZoGUITools::MatchWidthOrHeight},
                                    fitted),
                  0.01);
    }
}

TEST_F(Screens, ASecondResetKeepsTheLayersAndAddsOnlyAMask) {
    BuildRoot(960, 540);
    const Ref<Transform> base = ZoGUITools::BaseLayer;
    ZoGUITools::ResetUIRootForScreen(ZoGUITools::UIRoot->GetSceneObject());
    EXPECT_TRUE(ZoGUITools::BaseLayer == base);
    EXPECT_EQ(ZoGUITools::FullMask->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(EventSystem::Current()->dragThreshold, 40);

    // The new rectangle of 100 units covers 50 pixels around (480, 270), so its corner is at (455,
    // 245).
    const Ref<UiRect> middle = UiRect::Create("Middle", base);
    frames.Step();
    const Rect onScreen = ZoEGame::GameObjectHelper::GetRectInGuiSpace(middle);
    EXPECT_LT(Vector2::Distance(onScreen.Min(), {455, 245}) + Vector2::Distance(onScreen.Size(), {50, 50}), 0.01);
}

TEST_F(Screens, TheLoadingScreenSpeaksTheDevicesLanguageAndSurvivesBadFiles) {
    // Before a loading screen exists, progress is ignored and a text is empty.
    LoadingScreen::SetProgress(1);
    EXPECT_EQ(LoadingScreen::GetString(TextId::TIP), "");
    BuildRoot(2400, 1080);
    package.Write("builtin/resources/Language/Broken.txt", "only {9}");

    // Thai ends up with the English text. The broken file has a single line whose placeholder no
    // argument fills, so that line comes back as written and a later text is empty.
    for (const auto& [language, title] : {std::pair("Chinese", "提示"), {"Thai", "Notice"}, {"Broken", "only {9}"}}) {
        device.language = language;
        StartUp::ShowUILoading();
        EXPECT_EQ(LoadingScreen::GetString(TextId::TIP, 1), title);
        EXPECT_EQ(LoadingScreen::GetString(TextId::ReapirFinish).empty(), device.language == "Broken");
        frames.Step();
        EXPECT_EQ(UiRect::Of(Scene::FindObject("Root/Center"))->OffsetMin().x, 120);
        LoadingScreen::Inst->Dispose();
    }
}

TEST_F(Screens, ATapHidesTheAlertAndRunsItsActionWhichMayShowAnother) {
    BuildRoot();
    StartUp::ShowUILoading();
    LoadingScreen::SetProgress(0.999f);
    // The percentage is cut, not rounded, so 100% doesn't show early.
    EXPECT_EQ(TextAt("Num"), "99%");

    // The alert must be gone before its action runs, or hiding it would also hide the second alert
    // that the action opens. The written /n becomes a line break.
    LoadingScreen::ShowWarn("Title", "one/ntwo", "Yes", "No", nullptr, [] {
        LoadingScreen::ShowWarn("Title", "again", "Close", [] { LoadingScreen::Inst->Dispose(); });
    });
    EXPECT_EQ(TextAt("NewVersion/Content"), "one\ntwo");
    Tap(Scene::FindObject("BtnQuXiao"));
    EXPECT_FALSE(Scene::FindObject("BtnQuXiao"));
    Tap(Scene::FindObject("BtnQueDing"));
    EXPECT_FALSE(LoadingScreen::Inst);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(Screens, EitherButtonClosesAStackedHintEvenWhenTheHookThrows) {
    BuildRoot();
    int raised = 0;
    // The hook runs twice for the two hints, and its exception keeps neither of them open.
    Main::LimitHintTipCallBack += [&] { throw IOException(ToText(++raised)); };
    const Ref<Main> main = Component::CreateInstance<Main>();
    main->ShowLimitHint();
    main->ShowLimitHint();
    for (const char* button : {"Btn_QueDing", "Btn_Close"})
        Tap(Scene::FindObject(button));
    EXPECT_FALSE(ZoEGame::UI_LimitHintTip::Inst || Scene::FindObject("Btn_Close"));
    EXPECT_EQ(raised, 2);
}

TEST_F(Screens, TheViewReachesHalfAScreenBelowItsBottom) {
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->fieldOfView = 90;
    const auto target = SceneObject::Create();
    // At 90 degrees and distance 10 the view reaches 10 up and 10 down. Half a screen more makes
    // the lower limit -20, so -14 is seen and -22 is not, while 11 is already above the top. The
    // last point is behind the camera.
    for (const auto& [position, seen] : {std::pair<Vector3, bool>{{0, -14, 10}, true},
                                         {{0, -22, 10}, false},
                                         {{0, 11, 10}, false},
                                         {{0, 0, -10}, false}}) {
        target->GetTransform()->SetPosition(position);
        EXPECT_EQ(ZoEGame::CameraUtil::IsInCameraView(target, camera), seen) << position.ToString();
    }
}

TEST_F(Screens, AScreenPointIsPlacedInTheParentOrTheCanvas) {
    BuildRoot(960, 540);
    const Ref<UiRect> panel = UiRect::Create("Panel", ZoGUITools::BaseLayer);
    panel->SetAnchoredPosition({100, 0});
    const Ref<SceneObject> marker = UiRect::Create("Marker", panel)->GetSceneObject();
    frames.Step();
    using ZoEGame::CameraUtil;
    // The point is (100, 10) pixels from the middle of the screen, which is (200, 20) on the
    // canvas. The marker's parent stands 100 to the right, which leaves (100, 20) there.
    EXPECT_LT(Vector2::Distance(CameraUtil::ScreenPointInRootCanvasPoint({580, 280}, marker), {200, 20}), 0.01);
    EXPECT_LT(Vector2::Distance(CameraUtil::ScreenPointInLocalRectTransform({580, 280}, marker), {100, 20}), 0.01);
    // This point is (50, 0) pixels from the middle, or (100, 0) on the canvas, just where the
    // panel stands.
    EXPECT_LT(Vector3::Distance(CameraUtil::ScreenPointInCanvasRectTransform({530, 270}, marker), panel->Position()),
              0.01);
}

TEST_F(Screens, OnlyAPositiveFunctionIsBoundAndUnbound) {
    std::vector<int> heard;
    using Hooks = ZoEGame::Functions::FunctionOpen;
    Hooks::BindFunctionOpenButtonByGSC += [&](int id, const Ref<SceneObject>&) { heard.push_back(id); };
    Hooks::UnBindFunctionOpenButtonByGSC += [&](int id, const Ref<SceneObject>&) { heard.push_back(-id); };
    // Id 0 reaches neither event; 4 is bound once a frame has passed and unbound when its
    // component is destroyed.
    for (const int id : {0, 4}) {
        const Ref<GSCUtil> binding = Add<GSCUtil>();
        binding->SpecialGscValue = id;
        frames.Step();
        DestroyNow(binding);
    }
    EXPECT_THAT(heard, testing::ElementsAre(4, -4));
}

TEST_F(Screens, TheSplashShowsItsLogoThenItsNoticeThenGivesWay) {
    package.Write("builtin/scenes/Main.scene", R"({"children": [{"name": "Next"}]})");
    BuiltIn::LoadScene(BuiltIn::FIRST_SCENE);
    frames.Step();
    for (const char* shown : {"logo", "Alarm", "Next"}) {
        // Each stage is looked at 1.75 seconds after the last one gave way, and the remaining
        // quarter second carries the run into the next stage.
        frames.RunFor(1.75);
        for (const std::string_view name : {"logo", "Alarm", "Next"})
            EXPECT_EQ(bool(Scene::FindObject(name)), name == shown) << name;
        frames.RunFor(0.25);
    }
}

TEST_F(Screens, TheCounterCountsSixteenBitUnits) {
    BuildRoot();
    const auto field = Add<LazyLoadInputField>();
    field->limitNum = 30;
    const auto label = Add<Text>(field->GetTransform());
    label->GetSceneObject()->AddComponent<InputLimitText>();
    frames.Step();
    // The Chinese character is one UTF-16 unit and the emoji is a pair of them.
    field->SetText("剑😀");
    EXPECT_EQ(label->GetText(), "3/30");
}

TEST_F(Screens, TheTutorialsHoleShrinksOntoItsTargetAndPassesClicksOn) {
    content.Add<ZoEGame::ConfParam>({{"GUIDE_SHRINKAGE_NUM", "0.5"}});
    Install();
    BuildRoot();
    const auto mask = Add<GuideHightPassEventLightMask>();
    mask->GetUiRect()->Stretch();
    mask->arrow = UiRect::Create("Arrow", mask->GetTransform());
    frames.Step();
    mask->SetCanvas(ZoGUITools::BaseLayer.As<UiRect>());
    std::string heard;
    mask->Jump = [&](int way) { heard += ToText(way); };
    mask->SetMaskIntInfoDelay({}, 1, 0.5f, 7);

    const auto holeCorner = [&] { return mask->GetMesh().vertices.at(18).position; };
    // The hole closes from the mask's corner at (960, 540) to the target's at (50, 50) in half a
    // second, so halfway it is at (505, 295). The next frame runs past the end and must land on
    // the target exactly.
    frames.Step(0.25);
    EXPECT_TRUE(holeCorner() == Vector3(505, 295, 0));
    frames.Step(0.3);
    EXPECT_TRUE(holeCorner() == Vector3(50, 50, 0));
    EXPECT_TRUE(mask->CheckPosInTransparentArea({1009, 540}));
    // The hole's right edge, 960 + 50 = 1010, no longer belongs to it.
    EXPECT_FALSE(mask->CheckPosInTransparentArea({1010, 540}));

    const auto toggle = Add<Graphic>()->GetSceneObject()->AddComponent<Toggle>();
    toggle->onValueChanged += [&](bool on) { heard += on ? "+" : "-"; };
    PointerEventData click;
    click.position = {960, 540};
    for (int time = 0; time < 3; ++time)
        mask->PassEvent(&click);

    // The button is made after the toggle and takes the click in its place. The hit is on the
    // button's child, and the listener on the button is handed that child, hence Icon.
    const auto button = Add<LazyLoadButton>();
    Add<Graphic>(button->GetTransform())->GetSceneObject()->SetName("Icon");
    EventTriggerListener::GetListener(button->GetSceneObject())->onClick +=
        [&](const Ref<SceneObject>& hit) { heard += hit->Name(); };
    mask->SetClickType(2);
    mask->PassEvent(&click);
    EXPECT_EQ(heard, "7++Icon");
}

}  // namespace
}  // namespace velk::ZoGUI
