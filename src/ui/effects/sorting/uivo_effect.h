#pragma once

#include "engine/core/zoe_layer_def.h"
#include "runtime/graphics/components/particle_system.h"
#include "ui/controls/held_loader.h"
#include "ui/effects/sorting/ui_depth.h"

namespace velk {

/// The place of a particle effect in a window. It loads the effect while it is enabled, sorts and masks it, and shows
/// it only while the window's canvas is enabled.
class UivoEffect final : public UIDepthBase {
public:
    using EffectCallback = Action<const Ref<SceneObject>&>;

    /// Numbers the effects below `window` that have `AutoDepth`, in hierarchy order; each canvas takes a number too.
    static void NumberAllBelow(SceneObject& window);

    /// Replaces the effect. `callback` gets the placed instance, and is not called when the load fails. An empty name
    /// changes nothing, and calls back with none.
    void LoadAsset(std::string name, EffectCallback callback);
    void LoadAssetCallback(const std::string& name, const Ref<Object>& asset);
    /// Gives the effect back and forgets its name.
    void ReleaseAsset();

    void SetVisible(bool active);
    void SetEffectScale(Vector3 scale);
    void OnCanvasEnableChanged(const Ref<Canvas>& canvas, bool enable);

    // Ignored without `AutoDepth`. They hold for the next instance; the one that is shown keeps its order.
    void SetDepth(int index, int base, int layer) override;
    void SetDepth(int index, int layer) override { SetDepth(index, baseDepth, layer); }
    void SetDepth(int layer) override { SetDepth(Depth, layer); }
    void SetDepthAutoFix(int layer, int baseParent, int curParent) override;

    void SetRectMask();
    void ResetRectMask();
    /// Leaves `SpriteMaskType` as it is. Unless `isInit`, asking for that very type does nothing.
    void SetSpriteMaskInteraction(SpriteMaskInteraction maskType, bool isInit);
    void ResetSpriteMaskInteraction() { SetSpriteMaskInteraction(SpriteMaskType, true); }

    /// Whether the window may set its depth.
    bool AutoDepth = true;
    std::string EffectName;
    Vector3 EffectPosition;
    Vector3 EffectRotation;
    Vector3 EffectScale = Vector3::One();
    /// Its index in the window.
    int Depth = 0;
    /// The window's canvas, which gives the base depth when it is set.
    Ref<Canvas> CanvasRoot;
    bool Visible = true;
    int layerDef = ZoEngine::ZoELayerDef::UI;
    /// Whether the nearest `UIEffectMask` clips it.
    bool UseEffectMaskable = false;
    /// For the load that enabling starts.
    EffectCallback LoadAssetStartCallBack;
    SpriteMaskInteraction SpriteMaskType = SpriteMaskInteraction::None;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlaceUnderHolder();
    void RefreshVisibility();
    void GiveBack();

    Ref<SceneObject> effectObj;
    EffectCallback loadCallback;
    std::vector<Ref<ParticleRenderer>> psRenders;
    ZoGUI::HeldLoader resLoader;
    int baseDepth = 0;
    /// The holder between this object and the effect.
    Ref<SceneObject> tempGO;
    int sortingLayer = 0;
    int baseParentDepth = 0;
    int curParentDepth = 0;
    bool autoFix = false;
};

}  // namespace velk
