#include "ui/root/zogui_tools.h"

#include "config/param_utils.h"
#include "engine/core/zoe_layer_def.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/sorting_layers.h"
#include "runtime/scene/instantiate.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/linked_text.h"
#include "ui/root/empty_graphic.h"
#include "ui/root/standalone_input_module_ex.h"

namespace velk::ZoGUI {
namespace {

constexpr Vector2 REFERENCE_RESOLUTION{1920, 1080};
constexpr int DRAG_THRESHOLD = 40;
constexpr std::uint32_t BLOCKING_LAYERS = 0xBF003F37;
constexpr float PERSPECTIVE_FIELD_OF_VIEW = 30;

void EnsureEventSystem(SceneObject& root) {
    if (root.GetComponentInChildren<EventSystem>())
        return;
    const Ref<SceneObject> object = SceneObject::Create("EventSystem", root.GetTransform());
    const Ref<EventSystem> added = object->AddComponent<EventSystem>();
    object->AddComponent<StandaloneInputModuleEx>();
    (EventSystem::Current() ? EventSystem::Current() : added)->dragThreshold = DRAG_THRESHOLD;
}

Ref<SceneObject> CreateCanvas(const std::string& name, const Ref<Transform>& root) {
    const Ref<SceneObject> object = UiRect::Create(name, root)->GetSceneObject();
    object->AddComponent<Canvas>();
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    return object;
}

Ref<Transform> FindOrCreateLayer(const std::string& name, int sortingLayer) {
    if (const Ref<Transform> existing = ZoGUITools::UIRoot->Find(name))
        return existing;
    const Ref<SceneObject> layer = CreateCanvas(name, ZoGUITools::UIRoot);
    Canvas& canvas = *layer->GetComponent<Canvas>();
    canvas.renderMode = CanvasMode::Camera;
    canvas.worldCamera = ZoGUITools::UICamera;
    canvas.sortingLayer = sortingLayer;

    CanvasScaler& scaler = *layer->GetComponent<CanvasScaler>();
    scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
    scaler.referenceResolution = REFERENCE_RESOLUTION;
    scaler.matchWidthOrHeight = 1;
    layer->GetComponent<GraphicRaycaster>()->blockingMask = BLOCKING_LAYERS;
    return layer->GetTransform();
}

}  // namespace

void ZoGUITools::CalculateScreen() {
    const auto width = static_cast<float>(Screen::Width), height = static_cast<float>(Screen::Height);
    ScreenRatio = width / height;
    const bool fitsWidth = ScreenRatio < WIDTH_ADAPTER_RATIO;
    MatchWidthOrHeight = fitsWidth ? 0 : 1;
    ScreenWidth = fitsWidth ? REFERENCE_RESOLUTION.x : ScreenRatio * REFERENCE_RESOLUTION.y;
    ScreenHeight = fitsWidth ? height * REFERENCE_RESOLUTION.x / width : REFERENCE_RESOLUTION.y;
}

void ZoGUITools::ResetUIRootForScreen(const Ref<SceneObject>& root) {
    UIRoot = root->GetTransform();
    root->KeepAcrossScenes();
    UICamera = root->GetComponentInChildren<Camera>();
    EnsureEventSystem(*root);

    const Ref<Transform> overlay = UIRoot->Find("Canvas");
    FullMask = overlay ? overlay->GetSceneObject() : CreateCanvas("Canvas", UIRoot);
    SceneObject::Create("Mask", FullMask->GetTransform())->AddComponent<EmptyGraphic>();
    FullMask->SetActive(false);

    const bool hasOwnLayers = SortingLayers::Count() >= 3;
    BaseSortingLayerID = hasOwnLayers ? 1 : 0;
    TipSortingLayerID = hasOwnLayers ? 2 : 0;
    BaseLayer = FindOrCreateLayer("BaseLayer", BaseSortingLayerID);
    TipLayer = FindOrCreateLayer("TipLayer", TipSortingLayerID);
}

void ZoGUITools::InitParamConf() {
    s_defaultAudioSn = ZoEGame::ParamUtils::IntParse("Audio_UI_CommonBtn");
    s_defaultOpenAudioSn = ZoEGame::ParamUtils::IntParse("Audio_UI_CommonTip_Open");
    s_defaultCloseAudioSn = ZoEGame::ParamUtils::IntParse("Audio_UI_CommonTip_Close");
    s_defaultOpenAudioUIFlipSn = ZoEGame::ParamUtils::IntParse("Audio_UI_flip_open");
    s_defaultOpenAudioUIFullSn = ZoEGame::ParamUtils::IntParse("Audio_UI_full_open");
}

Ref<Sprite> ZoGUITools::GetEmptySprite() {
    static Ref<Sprite> emptySprite;
    return emptySprite ? emptySprite : emptySprite = BuiltIn::Load<Sprite>("EmptySprite");
}

Ref<Texture> ZoGUITools::GetEmptyTexture() {
    const Ref<Sprite> sprite = GetEmptySprite();
    return sprite ? sprite->texture : nullptr;
}

Ref<SceneObject> ZoGUITools::AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& source) {
    const Ref<SceneObject> child = Instantiate(source, parent->GetTransform());
    child->GetTransform()->SetLocalPosition({});
    child->GetTransform()->SetLocalRotation({});
    return child;
}

void ZoGUITools::CullMaskAdd(int addLayer) {
    if (UICamera)
        UICamera->cullingMask |= 1u << (addLayer & 31);
}

void ZoGUITools::CullMaskDel(int delLayer) {
    if (UICamera)
        UICamera->cullingMask &= ~(1u << (delLayer & 31));
}

void ZoGUITools::ShowUIMask() {
    CullMaskAdd(ZoEngine::ZoELayerDef::UI);
}

void ZoGUITools::HideUIMask() {
    CullMaskDel(ZoEngine::ZoELayerDef::UI);
}

void ZoGUITools::ShowUI3DCamera(const Ref<Canvas>& /*canvas*/) {
    SetUI3DCamera(true);
    UICamera->fieldOfView = PERSPECTIVE_FIELD_OF_VIEW;
}

void ZoGUITools::SetUI3DCamera(bool is3d) {
    UICamera->orthographic = !is3d;
}

Ref<Camera> ZoGUITools::AloneUICamera() {
    static Ref<Camera> camera;
    if (!camera) {
        const Ref<SceneObject> object = SceneObject::Create("RenownCamera", UICamera->GetTransform()->Parent());
        object->SetActive(false);
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = PERSPECTIVE_FIELD_OF_VIEW;
    }
    return camera;
}

void ZoGUITools::KernoSettingsLoadCallBack(const Ref<Object>& asset) {
    TextSettings::Active = asset.As<TextSettings>();
}

}  // namespace velk::ZoGUI
