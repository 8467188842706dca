/*
 * Loads a particle effect, puts the instance under a holder object, gives it its order, layer,
 * visibility and masking, and hands it to the caller. `LoadAsset` sends the request and
 * `LoadAssetCallback` sets up what arrives. `GiveBack` is the way out for disabling, releasing and
 * destroying alike, and takes the masking off before the pooled instance is returned. The depth
 * setters just store values for the next setup.
 */
#include "ui/effects/sorting/uivo_effect.h"

#include "app/events/ui.h"
#include "base/reflection/describe.h"
#include "engine/core/util/game_object_util.h"
#include "runtime/ui/canvas/canvas.h"
#include "ui/effects/masks/ui_maskable_effect.h"
#include "ui/root/zogui_tools.h"

namespace velk {

VELK_REGISTER_TYPE(UivoEffect, "UivoEffect")
    .Base<UIDepthBase>()
    .Field("AutoDepth", &UivoEffect::AutoDepth)
    .Field("EffectName", &UivoEffect::EffectName)
    .Field("EffectPosition", &UivoEffect::EffectPosition)
    .Field("EffectRotation", &UivoEffect::EffectRotation)
    .Field("EffectScale", &UivoEffect::EffectScale)
    .Field("Depth", &UivoEffect::Depth)
    .Field("CanvasRoot", &UivoEffect::CanvasRoot)
    .Field("Visible", &UivoEffect::Visible)
    .Field("layerDef", &UivoEffect::layerDef)
    .Field("UseEffectMaskable", &UivoEffect::UseEffectMaskable)
    .Field("SpriteMaskType", &UivoEffect::SpriteMaskType);

// An effect, a canvas and another effect, in this order, make the effects 1 and 3. An object with
// both a canvas and an effect uses up two numbers, of which the effect gets the higher. The window
// itself takes none.
void UivoEffect::NumberAllBelow(SceneObject& window) {
    int counter = 0;
    window.SearchDown(Include::Inactive, [&](SceneObject& object) {
        if (&object == &window)
            return false;
        if (object.GetComponent<Canvas>())
            ++counter;
        if (const Ref<UivoEffect> effect = object.GetComponent<UivoEffect>(); effect && effect->AutoDepth)
            effect->Depth = ++counter;
        return false;
    });
}

void UivoEffect::OnEnable() {
    ZoEGame::Events::UI::OnCanvasEnableChanged += {this, &UivoEffect::OnCanvasEnableChanged};
    // A load that was started while the component was disabled is still held here, and is not
    // started twice.
    if (!EffectName.empty() && !resLoader)
        LoadAsset(EffectName, LoadAssetStartCallBack);
}

void UivoEffect::OnDisable() {
    ZoEGame::Events::UI::OnCanvasEnableChanged -= {this, &UivoEffect::OnCanvasEnableChanged};
    GiveBack();
}

void UivoEffect::OnDestroy() {
    // A load may have been started while it was disabled.
    GiveBack();
    // Comes after the giving back: the effect hangs below the holder, and would be destroyed along
    // with it.
    Destroy(tempGO);
}

// `name` is a copy because the caller may pass `EffectName` itself, as `OnEnable` does, and
// `ReleaseAsset` clears that field before the name is used.
void UivoEffect::LoadAsset(std::string name, EffectCallback callback) {
    if (name.empty())
        return callback ? callback({}) : void();
    ReleaseAsset();
    EffectName = name;
    // Stored before the request, since the answer to it reads this field.
    loadCallback = std::move(callback);
    resLoader.Hold(ZoGUI::ZoGUITools::LoadAssetAction(
        name, TypeOf<SceneObject>(), {this, &UivoEffect::LoadAssetCallback}, ZoEngine::LoadPriority::PostLoad));
}

void UivoEffect::LoadAssetCallback(const std::string&, const Ref<Object>& asset) {
    // The field is set before anything else because the helpers called below work on `effectObj`,
    // not on the local reference. After a failed load it is null, and they do nothing.
    const Ref<SceneObject> effect = effectObj = asset.As<SceneObject>();
    if (!effect)
        return;
    PlaceUnderHolder();
    // The canvas's present order takes precedence over the stored base depth. With a canvas at 100
    // and a `Depth` of 3 the effect sorts at 103, unless the shift for an overtaking parent
    // applies.
    effect->GetOrAddComponent<UIDepth>()->InitDepthAutoFix(Depth, CanvasRoot ? CanvasRoot->sortingOrder : baseDepth,
                                                           sortingLayer, baseParentDepth, curParentDepth, autoFix);
    RefreshVisibility();
    constexpr int HIDDEN = ZoEngine::ZoELayerDef::Hide;
    // While the holder is on the hidden layer, a late arrival must join it there instead of
    // appearing on `layerDef`.
    ZoEngine::GameObjectUtil::SetLayer(effect, tempGO->Layer() == HIDDEN ? HIDDEN : layerDef);

    // Collected before the sprite mask type is applied, which goes through this list.
    psRenders = effect->GetComponentsInChildren<ParticleRenderer>();
    SetRectMask();
    ResetSpriteMaskInteraction();
    // A copy is called, so that the callback may itself call `LoadAsset`, which replaces
    // `loadCallback`, while it is still running.
    if (const EffectCallback callback = loadCallback)
        callback(effect);
}

void UivoEffect::PlaceUnderHolder() {
    if (!tempGO)
        tempGO = UiRect::Create("EffectHolder", GetTransform())->GetSceneObject();
    const Ref<Transform> transform = effectObj->GetTransform();
    transform->SetParent(tempGO->GetTransform(), false);
    // All three are written for each instance, because a pooled one may bring the values of its
    // last owner.
    transform->SetLocalPosition(EffectPosition);
    transform->SetLocalEulerAngles(EffectRotation);
    transform->SetLocalScale(EffectScale);
}

void UivoEffect::ReleaseAsset() {
    GiveBack();
    // `GiveBack` alone keeps the name, which is why disabling and enabling loads the same effect
    // again. Clearing it ends that.
    EffectName.clear();
}

void UivoEffect::GiveBack() {
    // The handle and the instance are pooled: after this they may serve somebody else.
    ResetRectMask();
    ResetSpriteMaskInteraction();
    // Cleared after the two resets, which need the instance and its renderers.
    effectObj = nullptr;
    psRenders.clear();
    resLoader.Release(/*delay=*/-1);
}

void UivoEffect::SetVisible(bool active) {
    if (std::exchange(Visible, active) != active)
        RefreshVisibility();
}

void UivoEffect::RefreshVisibility() {
    if (effectObj)
        effectObj->SetActive(Visible && (!CanvasRoot || CanvasRoot->Enabled()));
}

void UivoEffect::OnCanvasEnableChanged(const Ref<Canvas>& canvas, bool enable) {
    // The event tells of any canvas, so those of other windows are sorted out here.
    if (canvas == CanvasRoot && effectObj)
        effectObj->SetActive(enable && Visible);
}

void UivoEffect::SetEffectScale(Vector3 scale) {
    EffectScale = scale;
    if (effectObj)
        effectObj->GetTransform()->SetLocalScale(scale);
}

void UivoEffect::SetDepth(int index, int base, int layer) {
    if (!AutoDepth)
        return;
    Depth = index;
    baseDepth = base;
    sortingLayer = layer;
}

void UivoEffect::SetDepthAutoFix(int layer, int baseParent, int curParent) {
    if (!AutoDepth)
        return;
    sortingLayer = layer;
    baseParentDepth = baseParent;
    curParentDepth = curParent;
    autoFix = true;
}

void UivoEffect::SetRectMask() {
    if (UseEffectMaskable && effectObj)
        effectObj->AddComponent<UIMaskableEffect>();
}

void UivoEffect::ResetRectMask() {
    // At once: at the end of the frame it would switch off the clipping of the instance's next owner.
    if (UseEffectMaskable && effectObj)
        DestroyNow(effectObj->GetComponent<UIMaskableEffect>());
}

void UivoEffect::SetSpriteMaskInteraction(SpriteMaskInteraction maskType, bool isInit) {
    // The comparison is with the configured type. `ResetSpriteMaskInteraction` passes that very
    // type, and gets through because of `isInit`.
    if (!effectObj || (!isInit && maskType == SpriteMaskType))
        return;
    for (const Ref<ParticleRenderer>& renderer : psRenders)
        if (renderer)
            renderer->maskInteraction = maskType;
}

}  // namespace velk
