/*
 * Builds a debug overlay in a small simulated scene, operates it the way a user would, and reads
 * the outcome from captions, the quality manager, renderers and the written record file. Start()
 * assembles the layout and runs its first frame. Choose() then switches panels through an option's
 * toggle, while some tests call ShowDebug() directly, and Shown() collects the controls that
 * result. The quality manager and its preferences pointer are shared by the whole process, so the
 * fixture sets them up and takes them down around each test. Delays are counted in frames, which
 * pass when a test steps them.
 */
#include "tools/debug/ui_debug/ui_debug.h"

#include <gmock/gmock.h>

#include "base/errors.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "render/lighting/scene/sky_layers.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/preferences.h"
#include "runtime/system/screen.h"
#include "runtime/ui/controls/input_field.h"
#include "runtime/ui/controls/slider.h"
#include "runtime/ui/controls/toggle.h"
#include "runtime/ui/text/text.h"
#include "tests/render/environment/grass/grass_world.h"
#include "tests/support/runtime_test.h"
#include "tools/debug/apply_resolution.h"
#include "tools/debug/ui_debug/camera_far_distance_debugger.h"
#include "tools/debug/ui_debug/grass_set_lod_debugger.h"
#include "tools/debug/ui_debug/quality_item_type_common.h"
#include "tools/debug/ui_debug/resolution_debugger.h"
#include "tools/debug/ui_debug/show_hidebugger.h"
#include "tools/debug/ui_debug/ui_debug_template.h"
#include "ui/controls/lazy_load_button.h"

namespace velk::UIDebug {
namespace {

using Quarv::Quality::MirvQualityItemType;
using Quarv::Quality::MirvQualityMgr;
using Quarv::Quality::QualityMgr;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Type = UIDebug::DebugType;

/// A UI debug layout as a screen would bring it: option rows in a toggle group, a detail zone, the three control
/// templates, a record button and a frame-rate text, with the game's quality model behind it.
class UIDebugLayout : public test::RuntimeTest {
protected:
    // Members are constructed before this body runs, so `store` already exists when its address is
    // handed out. The pointer is set before InitToDefault() so that the manager finds its
    // preferences in place. The fixed clock and zero zone offset make the record's file name the
    // same on every machine.
    UIDebugLayout() {
        QualityMgr::preferences = &store;
        MirvQualityMgr::Instance().InitToDefault();
        frames.clock.SetUtcNow({2025, 7, 3, 9, 5});
        frames.clock.SetZoneOffset({});
    }
    // The body of a destructor runs before the members are destroyed, so the static pointer is
    // cleared while `store` still exists. Without this, the next user of QualityMgr would hold a
    // pointer to a dead object.
    ~UIDebugLayout() override {
        MirvQualityMgr::ResetInstance();
        QualityMgr::preferences = nullptr;
    }

    // The text sits on its own child object, so a template can carry several texts and each can be
    // activated apart from its parent.
    static Ref<Text> AddText(const Ref<SceneObject>& parent, const char* name) {
        return SceneObject::Create(name, parent->GetTransform())->AddComponent<Text>();
    }

    /// An inactive template object under `parent` with a description text.
    template <class T>
    Ref<T> AddTemplate(const char* name) {
        // Templates hang directly under the root and not under the detail zone, which keeps them
        // out of what Shown() collects.
        const Ref<SceneObject> object = SceneObject::Create(name, root->GetTransform());
        object->SetActive(false);
        const Ref<T> control = object->AddComponent<T>();
        control->desc = AddText(object, "Desc");
        return control;
    }

    // Builds the whole hierarchy in code, wires it into the component and runs one frame. Scene
    // contents that a test wants present from the first frame have to be created before this call.
    Ref<UIDebug> Start() {
        const Ref<SceneObject> options = SceneObject::Create("Options", root->GetTransform());
        const Ref<ToggleGroup> group = options->AddComponent<ToggleGroup>();
        const Ref<SceneObject> option = SceneObject::Create("Option", options->GetTransform());
        option->SetActive(false);
        AddText(option, "Label");
        // A second, inactive text lets the first test check that labelling reaches inactive
        // children as well.
        AddText(option, "Shadow")->GetSceneObject()->SetActive(false);
        // The group lives on the parent of the template, so rows made from this option can share
        // it and switch each other off.
        option->AddComponent<Toggle>()->SetGroup(group);

        const Ref<ButtonTemplate> button = AddTemplate<ButtonTemplate>("Button");
        button->text = AddText(button->GetSceneObject(), "Caption");
        button->btn = button->GetSceneObject()->AddComponent<ZoGUI::LazyLoadButton>();
        const Ref<SliderTemplate> slider = AddTemplate<SliderTemplate>("Slider");
        slider->slider = slider->GetSceneObject()->AddComponent<Slider>();
        slider->text = AddText(slider->GetSceneObject(), "Value");
        const Ref<InputFieldTemplate> input = AddTemplate<InputFieldTemplate>("Input");
        input->input = input->GetSceneObject()->AddComponent<InputField>();

        // The root is inactive while the component is added and its fields are filled in. On an
        // active object the component's start-up callbacks could run before the templates and the
        // detail zone are assigned.
        root->SetActive(false);
        const Ref<UIDebug> debug = root->AddComponent<UIDebug>();
        debug->optionTemplate = option;
        debug->btnTemplate = button;
        debug->sliderTemplate = slider;
        debug->inputFieldTemplate = input;
        debug->detailZone = SceneObject::Create("Detail", root->GetTransform());
        debug->recordBtn = SceneObject::Create("Record", root->GetTransform())->AddComponent<Button>();
        debug->frameRate_txt = AddText(root, "Fps");
        // A marker text: as long as it is still there, the overlay has not yet written a frame
        // rate.
        debug->frameRate_txt->SetText("layout");
        root->SetActive(true);
        // One frame lets the start-up code run, so callers get an overlay whose option rows and
        // first panel already exist.
        frames.Step();
        return debug;
    }

    /// The controls of the shown panel, in order.
    template <class T>
    std::vector<Ref<T>> Shown(const Ref<UIDebug>& debug) const {
        std::vector<Ref<T>> shown;
        // Walks the children in hierarchy order. Destruction is deferred, so controls of the
        // previous panel can still be children in the same frame; skipping those marked for
        // destruction lets a test look right after a switch without stepping a frame.
        for (const Ref<Transform>& child : debug->detailZone->GetTransform()->Children())
            if (!child->GetSceneObject()->IsDestroyPending())
                if (const Ref<T> control = child->GetSceneObject()->GetComponent<T>())
                    shown.push_back(control);
        return shown;
    }

    // The enum value doubles as the index into the option rows, and at() throws if there is no
    // such row. Setting the toggle takes the same path as a tap, so choosing the option that is
    // already on changes nothing.
    static void Choose(const Ref<UIDebug>& debug, Type type) {
        debug->optionGos.at(static_cast<std::size_t>(type))->GetComponentInChildren<Toggle>()->SetIsOn(true);
    }

    static std::vector<std::string> Captions(const std::vector<Ref<ButtonTemplate>>& buttons) {
        std::vector<std::string> captions;
        for (const Ref<ButtonTemplate>& button : buttons)
            captions.push_back(button->text->GetText());
        return captions;
    }

    // Date parts are written without padding: minute 5 appears as "_5" and not "_05". The name
    // follows from the clock set in the constructor.
    std::string RecordPath() const { return data.PathOf("RecordData_2025_7_3_9_5.txt"); }

    // `data` comes from the base class and is therefore ready before this initializer uses it.
    Preferences store{data.PathOf("prefs")};
    Ref<SceneObject> root = SceneObject::Create("UIDebug");
};

TEST_F(UIDebugLayout, StartsWithSeventeenLabelledOptionsAndTheFrameRatePanelShown) {
    const Ref<UIDebug> debug = Start();
    ASSERT_THAT(debug->optionGos, SizeIs(17));
    // The order must match DebugType, because both the rows and Choose() are indexed by its
    // values.
    const char* labels[] = {"FrameRate",       "Resolution",  "SceneDetail", "ShadowQuality", "PostEffect",
                            "AntiAliasing",    "Anisotropic", "EffectSelf",  "EffectOthers",  "EffectLimit",
                            "CharacterLimit",  "Character",   "相机远截面",  "草LOD",         "AlphaTest显隐",
                            "SkinnedMesh显隐", "动态云显隐"};
    for (std::size_t index = 0; index < std::size(labels); ++index) {
        // Include::Inactive is what brings in the "Shadow" text, so each row yields two texts and
        // not one.
        const auto texts = debug->optionGos[index]->GetComponentsInChildren<Text>(Include::Inactive);
        ASSERT_THAT(texts, SizeIs(2));
        EXPECT_EQ(texts[0]->GetText(), labels[index]);
        EXPECT_EQ(texts[1]->GetText(), labels[index]) << "inactive texts are labelled too";
        EXPECT_EQ(debug->optionGos[index]->GetComponentInChildren<Toggle>()->IsOn(), index == 0);
    }

    // Item type 0 is the frame rate, the panel shown first. One button per level is expected here,
    // which holds as long as the type has two to five levels; the quality panel test covers the
    // other cases.
    const int frameRates = MirvQualityMgr::Instance().GetItemTypeQualityCount(0);
    EXPECT_THAT(Shown<ButtonTemplate>(debug), SizeIs(frameRates));
    for (const Ref<ButtonTemplate>& button : Shown<ButtonTemplate>(debug))
        EXPECT_EQ(button->desc->GetText(), "");
}

TEST_F(UIDebugLayout, ChoosingAnOptionReplacesTheControlsAndChoosingItAgainKeepsThem) {
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::CameraRange);  // no main camera: no controls
    EXPECT_THAT(Shown<UIDebugTemplate>(debug), IsEmpty());
    EXPECT_FALSE(debug->optionGos[0]->GetComponentInChildren<Toggle>()->IsOn()) << "the rows act as one group";

    Choose(debug, Type::AlphaTestShowHide);
    // The references are kept, not just their number, so the comparison below fails if choosing
    // the same option again rebuilds equal-looking controls.
    const auto shown = Shown<ButtonTemplate>(debug);
    ASSERT_THAT(shown, SizeIs(1));
    Choose(debug, Type::AlphaTestShowHide);
    EXPECT_EQ(Shown<ButtonTemplate>(debug), shown);
}

// Goes through the quality item types and derives the expected panel from the number of levels:
// fewer than two give no control, two to five give named buttons, and more than five give a
// slider.
TEST_F(UIDebugLayout, QualityPanelsOfferNamedButtonsOrASlider) {
    const Ref<UIDebug> debug = Start();
    MirvQualityMgr& quality = MirvQualityMgr::Instance();
    for (int type = 0; type < static_cast<int>(MirvQualityItemType::Count); ++type) {
        SCOPED_TRACE(type);
        // The levels of a type are numbered from `start`, so the last one is start + count - 1.
        // With start 2 and count 3 the levels would be 2, 3 and 4.
        const int start = quality.GetItemTypeQualityStart(type);
        const int count = quality.GetItemTypeQualityCount(type);
        // The item type is cast straight to a panel type, which relies on the quality panels
        // having the same numbers as the quality item types.
        debug->ShowDebug(Type(type));
        if (count < 2) {
            EXPECT_THAT(Shown<UIDebugTemplate>(debug), IsEmpty());
        } else if (count > 5) {
            const auto sliders = Shown<SliderTemplate>(debug);
            ASSERT_THAT(sliders, SizeIs(1));
            // The slider runs on a 0 to 1 scale, so 1 stands for the last level whatever the count
            // is.
            sliders[0]->slider->SetValue(1);
            EXPECT_EQ(quality.GetItemTypeQuality(type), start + count - 1);
            EXPECT_EQ(sliders[0]->text->GetText(), std::to_string(start + count - 1));
        } else {
            const auto buttons = Shown<ButtonTemplate>(debug);
            ASSERT_THAT(buttons, SizeIs(count));
            // Two and three levels have their own names. Four levels take the first four of the
            // five-name list, which is why the comparison stops at names.begin() + count.
            const std::vector<std::string> names =
                count == 2   ? std::vector<std::string>{"高", "低"}
                : count == 3 ? std::vector<std::string>{"高", "中", "低"}
                             : std::vector<std::string>{"极致", "高清", "均衡", "流畅", "省电"};
            EXPECT_THAT(Captions(buttons), ElementsAreArray(names.begin(), names.begin() + count));
            // The last button stands for the last level, so a click also shows that the offset by
            // `start` is applied.
            buttons.back()->btn->onClick();
            EXPECT_EQ(quality.GetItemTypeQuality(type), start + count - 1);
        }
    }
}

/// A scene with a main camera looking at a loaded grass area, and a skinned mesh in view.
class UIDebugScene : public UIDebugLayout {
protected:
    // The order matters: the second LOD distance is added before the grass starts, one frame lets
    // the area be requested, the delivery answers that request, and a further frame lets the
    // loaded cell take effect. The body is placed in view of the main camera, so the skinned mesh
    // counts as in range.
    UIDebugScene() {
        grass.lod->lods.push_back({90, grass.mesh, grass.material, ""});
        grass.Start();
        frames.Step();
        grass.resources.Deliver(grass.AreaName(0, 0), grass.Cell(0, 0, {81, 81}, 2));
        frames.Step();
        const Ref<SceneObject> body = SceneObject::Create("Body");
        body->GetTransform()->SetPosition({100, 0, 100});
        skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = grass.mesh;
        skin->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
    }

    test::GrassWorld grass;
    Ref<SkinnedMeshRenderer> skin;
};

// Changes one setting in several panels, clicks record and compares the whole file. Panels left
// behind must still report their values, since the record covers more than the one shown last.
TEST_F(UIDebugScene, ARecordOfTheChangedSettingsIsWrittenSixtyFramesAfterTheClick) {
    const Ref<UIDebug> debug = Start();
    MirvQualityMgr& quality = MirvQualityMgr::Instance();

    debug->ShowDebug(Type(3));
    const auto shadowButtons = Shown<ButtonTemplate>(debug);
    // At least two buttons are needed because the second one is clicked; the assertion stops the
    // test before an index past the end.
    ASSERT_THAT(shadowButtons, SizeIs(testing::Ge(2)));
    shadowButtons[1]->btn->onClick();

    Choose(debug, Type::CameraRange);
    Shown<SliderTemplate>(debug).at(0)->slider->SetValue(0.5f);
    EXPECT_EQ(grass.camera->farClip, 550);
    EXPECT_EQ(Shown<SliderTemplate>(debug).at(0)->text->GetText(), "550");

    Choose(debug, Type::GrassLod);
    const auto lodSliders = Shown<SliderTemplate>(debug);
    ASSERT_THAT(lodSliders, SizeIs(2));
    EXPECT_EQ(lodSliders[1]->desc->GetText(), "LOD_1");
    // Moving the first slider to 0.25 sets its distance to 125 and leaves the second at the 90
    // given in the fixture, so each slider writes its own level.
    lodSliders[0]->slider->SetValue(0.25f);
    EXPECT_EQ(grass.runtime->GetGrassLOD(), (std::vector<float>{125, 90}));

    Choose(debug, Type::SkinnedMeshShowHide);
    const auto hide = Shown<ButtonTemplate>(debug).at(0);
    // The first number counts the collected renderers, the second those within the camera's range.
    EXPECT_EQ(hide->desc->GetText(), "数量：1 相机范围内: 1");
    hide->btn->onClick();
    // Hiding sets forceRenderingOff and leaves the component enabled. That difference matters
    // because disabled renderers are not collected, so a renderer hidden by disabling it could not
    // be found again to be shown.
    EXPECT_TRUE(skin->forceRenderingOff);
    EXPECT_TRUE(skin->Enabled());
    // The caption names what the next click does, here "show", while the record line below names
    // the present state, "hidden".
    EXPECT_EQ(hide->text->GetText(), "显示");

    debug->recordBtn->onClick();
    // After 60 frames there is still no file; the frame after that writes it. Both sides are
    // checked so that a shift by one frame is noticed.
    frames.StepFrames(60);
    EXPECT_FALSE(File::Exists(RecordPath()));
    frames.Step();
    ASSERT_TRUE(File::Exists(RecordPath()));

    std::vector<std::string> expected;
    const char* names[] = {"FrameRate",    "Resolution",   "SceneDetail",    "ShadowQuality",
                           "PostEffect",   "AntiAliasing", "Anisotropic",    "EffectSelf",
                           "EffectOthers", "EffectLimit",  "CharacterLimit", "Character"};
    for (int type = 0; type < 12; ++type)
        expected.push_back(std::string(names[type]) + ": " + std::to_string(quality.GetItemTypeQuality(type)));
    // The second button was clicked, so the level must be start + 1. Writing this out keeps the
    // check from merely comparing the manager with itself.
    expected[3] = "ShadowQuality: " + std::to_string(quality.GetItemTypeQualityStart(3) + 1);
    expected.insert(expected.end(),
                    {"Camera FarClip: 550", "Grass Setting:     Lods: 125,90,    密度 高度:(1, 1)",
                     "AlphaTest: 显示;数量：0 相机范围内: 0", "SkinnedMeshrender: 隐藏;数量：1 相机范围内: 1",
                     "Camera FarClip: 550", "FPS: 32"});
    const std::string text = File::ReadText(RecordPath());
    EXPECT_THAT(SplitLines(text), ElementsAreArray(expected));
    // Splitting into lines does not show whether the last line is terminated, so that is checked
    // separately.
    EXPECT_TRUE(text.ends_with("\n"));
    EXPECT_THAT(log.errors, IsEmpty());
}

// The text is refreshed on frames whose number is a multiple of 15. The test stops one frame
// before such a multiple, puts in a marker, and watches when it is overwritten.
TEST_F(UIDebugScene, TheFrameRateTextChangesEveryFifteenthFrame) {
    const Ref<UIDebug> debug = Start();
    // Ends at a frame count such as 14 or 29, so that the next step lands on 15 or 30. Until frame
    // 15 the text from the layout must remain.
    while (::velk::Time::FrameCount() % 15 != 14) {
        frames.Step();
        if (::velk::Time::FrameCount() < 15) {
            EXPECT_EQ(debug->frameRate_txt->GetText(), "layout");
        }
    }
    debug->frameRate_txt->SetText("kept");
    // This step reaches the multiple of 15. Frames last 1/32 of a second, hence 32.
    frames.Step();
    EXPECT_EQ(debug->frameRate_txt->GetText(), "FPS: 32");
    debug->frameRate_txt->SetText("kept");
    // The next 14 frames are not multiples of 15, so the marker must survive all of them.
    frames.StepFrames(14);
    EXPECT_EQ(debug->frameRate_txt->GetText(), "kept");

    // One frame twice as long moves the smoothed time a fifth of the way: 1 / (1/32 + 1/160) is 26.7.
    frames.Step(1.0 / 16);
    // 26.7 is rounded to the nearest whole number; cutting it off would give 26.
    EXPECT_EQ(UIDebug::CalculateFPS(), 27);
}

TEST_F(UIDebugScene, ShowHidePanelsSkipRenderersThatAreGoneAndCollectAgainWhenShownAgain) {
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::SkinnedMeshShowHide);
    // Created after the panel was first shown, so it is not in that collection. Leaving the panel
    // and returning collects it together with the fixture's mesh.
    const auto second = SceneObject::Create("Second")->AddComponent<SkinnedMeshRenderer>();
    Choose(debug, Type::AlphaTestShowHide);
    Choose(debug, Type::SkinnedMeshShowHide);
    // Destroyed after being collected: the panel still refers to it when the button is clicked,
    // and has to pass over it and hide the remaining one.
    DestroyNow(second->GetSceneObject());
    frames.Step();
    Shown<ButtonTemplate>(debug).at(0)->btn->onClick();
    ASSERT_TRUE(skin->forceRenderingOff);

    // Switching away and back collects again: the hidden one is still enabled, so a click shows it.
    Choose(debug, Type::CameraRange);
    Choose(debug, Type::SkinnedMeshShowHide);
    const auto button = Shown<ButtonTemplate>(debug).at(0);
    EXPECT_EQ(button->text->GetText(), "显示");
    DestroyNow(skin->GetSceneObject());
    frames.Step();
    // No collected renderer is left, yet the click still flips the caption back to "hide" and logs
    // no error.
    button->btn->onClick();
    EXPECT_EQ(button->text->GetText(), "隐藏");
    EXPECT_THAT(log.errors, IsEmpty());
}

// Sets up one mesh that qualifies and three renderers that each miss a single condition: a
// different queue, a disabled component, and a skinned mesh with the right queue.
TEST_F(UIDebugScene, AlphaTestedMeshesAreThoseWhoseFirstMaterialIsInQueue2450) {
    const Ref<UIDebug> debug = Start();
    std::vector<Ref<MeshRenderer>> meshes;
    for (const int queue : {2450, 2000, 2450}) {
        const Ref<MeshRenderer> mesh = SceneObject::Create("Leaves")->AddComponent<MeshRenderer>();
        const Ref<Material> material = MakeRef<Material>(Shader::Find("Standard"));
        material->state.queue = queue;
        mesh->SetMaterial(material);
        meshes.push_back(mesh);
    }
    meshes[2]->SetEnabled(false);
    // The fixture gave the skin a material of its own, so this change does not reach the other
    // meshes.
    skin->SharedMaterial()->state.queue = 2450;

    Choose(debug, Type::AlphaTestShowHide);
    Shown<ButtonTemplate>(debug).at(0)->btn->onClick();
    EXPECT_TRUE(meshes[0]->forceRenderingOff);
    EXPECT_FALSE(meshes[1]->forceRenderingOff);
    EXPECT_FALSE(meshes[2]->forceRenderingOff);
    EXPECT_FALSE(skin->forceRenderingOff) << "skinned meshes are the other panel's";
    // One renderer was collected but none is in range of the camera; the two counts are
    // independent.
    EXPECT_EQ(debug->DebugConfigs.at(Type::AlphaTestShowHide)->Record(), "AlphaTest: 隐藏;数量：1 相机范围内: 0");
}

TEST_F(UIDebugScene, GrassFieldsTakeNumbersOnlyAndChangeNothingOnceTheRuntimeIsGone) {
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::GrassLod);
    const auto fields = Shown<InputFieldTemplate>(debug);
    ASSERT_THAT(fields, SizeIs(2));
    EXPECT_EQ(fields[0]->desc->GetText(), "密度");
    EXPECT_EQ(fields[1]->desc->GetText(), "高度");
    EXPECT_EQ(fields[0]->input->GetText(), "1");
    // The whole text has to be a number. "1.5x" is refused outright and not read as 1.5, and empty
    // or blank input leaves the last value in place rather than setting zero.
    for (const char* text : {"", "abc", "1.5x", "--2", " "}) {
        fields[0]->input->SetText(text);
        EXPECT_EQ(grass.look->grassDensityStrengthAndHeight, (Vector2{1, 1})) << text;
    }
    fields[0]->input->SetText("0.5");
    fields[1]->input->SetText("2");
    // The first field goes to x and the second to y. The same pair is passed to the shaders as a
    // global vector padded with zeros.
    EXPECT_EQ(grass.look->grassDensityStrengthAndHeight, (Vector2{0.5f, 2}));
    EXPECT_EQ(Shader::Globals().GetVector(PropertyId(TerrainGrassRuntime::GrassDensityHeightFactor)),
              (Vector4{0.5f, 2, 0, 0}));

    const auto slider = Shown<SliderTemplate>(debug).at(0);
    // The controls outlive the grass runtime here, so their callbacks must cope with its absence:
    // the density stays 0.5 although 3 is entered.
    DestroyNow(grass.runtime->GetSceneObject());
    frames.Step();
    fields[0]->input->SetText("3");
    slider->slider->SetValue(0.5f);
    EXPECT_EQ(grass.look->grassDensityStrengthAndHeight.x, 0.5f);
    EXPECT_EQ(debug->DebugConfigs.at(Type::GrassLod)->Record(), "Grass Setting: ");
    EXPECT_THAT(log.errors, IsEmpty());
}

// The panel has one slider per LOD distance counted when it was built. Once the grass has a third
// distance, the two sliders no longer describe it, so a drag is refused as a whole.
TEST_F(UIDebugScene, ALodDragAfterTheGrassGainedALevelChangesNothingAndSaysWhy) {
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::GrassLod);
    const auto sliders = Shown<SliderTemplate>(debug);
    ASSERT_THAT(sliders, SizeIs(2));
    std::vector<float>& squares = grass.runtime->settings.Find({0, 0})->instancingDataList[0]->lodSquareDistances;
    // Distances are stored squared: 200 * 200 is read back as 200 by GetGrassLOD().
    squares.push_back(200 * 200);

    sliders[0]->slider->SetValue(0.25f);
    // The first distance is still 60 and not the 125 that the same slider position gives when the
    // counts agree.
    EXPECT_EQ(grass.runtime->GetGrassLOD(), (std::vector<float>{60, 90, 200}));
    ASSERT_THAT(log.errors, SizeIs(1));
    EXPECT_THAT(log.errors[0], HasSubstr("3 LOD distances"));
}

TEST_F(UIDebugLayout, AnUnknownPanelKeepsTheShownOne) {
    const Ref<UIDebug> debug = Start();
    const auto shown = Shown<ButtonTemplate>(debug);
    ASSERT_THAT(shown, testing::Not(IsEmpty()));
    // Count is one past the last panel. The lookup has to fail before the old controls are
    // removed, otherwise the detail zone would be left empty.
    EXPECT_THROW(debug->ShowDebug(Type::Count), KeyNotFoundException);
    EXPECT_EQ(Shown<ButtonTemplate>(debug), shown);
}

TEST_F(UIDebugLayout, WithoutCameraOrGrassThePanelsBuildNothingAndRecordTheirLabels) {
    const Ref<UIDebug> debug = Start();
    for (const Type type : {Type::CameraRange, Type::GrassLod, Type::DynamicCloud}) {
        Choose(debug, type);
        EXPECT_THAT(Shown<UIDebugTemplate>(debug), IsEmpty());
    }
    EXPECT_EQ(debug->DebugConfigs.at(Type::CameraRange)->Record(), "Camera FarClip: ");
    EXPECT_EQ(debug->DebugConfigs.at(Type::GrassLod)->Record(), "Grass Setting: ");
    // With no main camera there is no range to be in, so the answer is false and not an error.
    EXPECT_FALSE(ShowHidebugger::InCamera(*SceneObject::Create("Box")->AddComponent<MeshRenderer>()));

    debug->OnRecordBtnClick();
    frames.StepFrames(61);
    EXPECT_TRUE(File::Exists(RecordPath()));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(UIDebugScene, TheFarClipSliderChangesNothingOnceTheMainCameraIsGone) {
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::CameraRange);
    const auto slider = Shown<SliderTemplate>(debug).at(0);
    EXPECT_EQ(slider->text->GetText(), "100");
    // The camera object still exists but is no longer the main one. That its far clip stays 100
    // shows that the main camera is looked up when the slider moves, not remembered from when the
    // panel was built.
    grass.camera->isMain = false;
    slider->slider->SetValue(1);
    EXPECT_EQ(grass.camera->farClip, 100);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(UIDebugLayout, TheCloudButtonSwitchesTheCloudsUntilTheyAreGone) {
    const Ref<SceneObject> clouds = SceneObject::Create("Clouds");
    clouds->AddComponent<DCloudControl>()->SetEnabled(false);  // its drawing is not what is tested
    const Ref<UIDebug> debug = Start();
    Choose(debug, Type::DynamicCloud);
    const auto button = Shown<ButtonTemplate>(debug).at(0);
    EXPECT_EQ(button->text->GetText(), "Hide");
    button->btn->onClick();
    // The button switches the whole scene object. The component disabled above does not keep the
    // clouds from being found.
    EXPECT_FALSE(clouds->ActiveSelf());
    EXPECT_EQ(button->text->GetText(), "Show");
    EXPECT_EQ(button->desc->GetText(), "");
    button->btn->onClick();
    EXPECT_TRUE(clouds->ActiveSelf());

    DestroyNow(clouds);
    frames.Step();
    // The button is still on screen after its clouds are gone; a click must neither log an error
    // nor leave the caption at "Show".
    button->btn->onClick();
    EXPECT_EQ(button->text->GetText(), "Hide");
    // Another option has to be chosen in between, because choosing the one already on would not
    // rebuild the panel.
    Choose(debug, Type::CameraRange);
    Choose(debug, Type::DynamicCloud);
    EXPECT_THAT(Shown<UIDebugTemplate>(debug), IsEmpty());
    EXPECT_EQ(debug->DebugConfigs.at(Type::DynamicCloud)->Record(), "Camera FarClip: ");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(UIDebugLayout, AnUnwritableRecordFolderGivesOneErrorAndNoMoreAttemptsUntilTheNextClick) {
    const Ref<UIDebug> debug = Start();
    // An ordinary file stands where the data folder should be, so creating the record inside it
    // fails on any platform.
    File::Replace(data.PathOf("file"), AsBytes("not a folder"));
    Application::DataFolder = data.PathOf("file");
    debug->OnRecordBtnClick();
    // 200 frames are far more than the 61 a record takes, so a retry on each frame would show up
    // as additional errors.
    frames.StepFrames(200);
    ASSERT_THAT(log.errors, SizeIs(1));
    EXPECT_THAT(log.errors[0], HasSubstr("record"));

    debug->OnRecordBtnClick();
    frames.StepFrames(61);
    EXPECT_THAT(log.errors, SizeIs(2));
}

TEST_F(UIDebugLayout, TheResolutionPanelScalesTheScreenItStartedWith) {
    // Set before the panel is initialised, because that is the size later choices are computed
    // from.
    Screen::SetResolution(2960, 1440, false);
    const Ref<UIDebug> debug = Start();
    const auto panel = std::make_shared<ResolutionDebugger>();
    panel->Init(debug);
    Choose(debug, Type::CameraRange);  // no main camera: an empty detail zone
    panel->Add();
    const auto buttons = Shown<ButtonTemplate>(debug);
    EXPECT_THAT(Captions(buttons), ElementsAre("(3072, 1620)", "(2048, 1080)", "(1440, 810)", "(1120, 640)"));

    buttons[3]->btn->onClick();
    const Vector2Int small = Orsk::Debugger::ComputeResolution({2960, 1440}, {1120, 640});
    // Makes sure the chosen entry really changes the size; if it did not, the checks that follow
    // would pass without a click having any effect.
    ASSERT_NE(small, (Vector2Int{2960, 1440}));
    EXPECT_EQ((Vector2Int{Screen::Width, Screen::Height}), small);
    EXPECT_EQ(panel->Record(), Format("Screen Resolution: {0},{1}", small.x, small.y));
    // From the size it started with, not the one it set.
    buttons[1]->btn->onClick();
    EXPECT_EQ((Vector2Int{Screen::Width, Screen::Height}),
              Orsk::Debugger::ComputeResolution({2960, 1440}, {2048, 1080}));
}

}  // namespace
}  // namespace velk::UIDebug
