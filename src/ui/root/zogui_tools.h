#pragma once

#include "engine/core/resources/project_resource_interface.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/screen.h"

namespace velk {

class Camera;
class Canvas;
class FontAsset;
class Sprite;
class TextAsset;
class Texture;

namespace ZoGUI {

/// The UI's root, its fit to the screen, and the settings and hooks that the whole toolkit shares. Main thread only.
class ZoGUITools {
public:
    /// The seconds for which an asset stays loaded after a control has given it back.
    static inline int RELEASE_TIME = 10;
    static inline int RELEASE_TIME_UI_PREFDAB = 5;
    /// Screens wider than this get side insets.
    static inline float HEIGHT_ADAPTER_RATIO = 1.9f;
    /// Screens narrower than this fit the width.
    static inline float WIDTH_ADAPTER_RATIO = 1.7f;
    static inline float AnchorOffset = 120;

    // In reference units, once `CalculateScreen` has run.
    static inline float ScreenWidth = static_cast<float>(Screen::Width);
    static inline float ScreenHeight = static_cast<float>(Screen::Height);
    static inline float ScreenRatio = 1.7777778f;
    /// 0 fits the width, 1 the height.
    static inline float MatchWidthOrHeight = 1;

    // Filled by the hot-update code. The lazily loaded controls need the first two.
    static inline Delegate<ZoEngine::IResLoader*(const std::string&, const ZoEngine::LoadedCallback&,
                                                 ZoEngine::LoadPriority)>
        LoadAtlasAction;
    static inline Delegate<ZoEngine::IResLoader*(const std::string&, const Type&, const ZoEngine::LoadedCallback&,
                                                 ZoEngine::LoadPriority)>
        LoadAssetAction;
    static inline Delegate<float()> GetScreenCutoutHeight;
    static inline Ref<TextAsset> EmojiText;
    static inline Ref<FontAsset> DefaultFont;

    // Set by `ResetUIRootForScreen`.
    static inline Ref<Camera> UICamera;
    static inline Ref<Transform> UIRoot;
    /// Inactive; activating it puts an invisible target for touches over the UI.
    static inline Ref<SceneObject> FullMask;
    static inline Ref<Transform> BaseLayer;
    static inline Ref<Transform> TipLayer;
    static inline int BaseSortingLayerID = 0;
    static inline int TipSortingLayerID = 0;

    static void CalculateScreen();
    /// Keeps `root` across scene loads, and adds whichever of the event system and the canvases it lacks.
    static void ResetUIRootForScreen(const Ref<SceneObject>& root);

    /// Reads the default sounds from the configuration; until then they are -1.
    static void InitParamConf();
    static int DefaultAudioSn() { return s_defaultAudioSn; }
    static int DefaultOpenAudioSn() { return s_defaultOpenAudioSn; }
    static int DefaultCloseAudioSn() { return s_defaultCloseAudioSn; }
    static int DefaultOpenAudioUIFlipSn() { return s_defaultOpenAudioUIFlipSn; }
    static int DefaultOpenAudioUIFullSn() { return s_defaultOpenAudioUIFullSn; }

    /// The clear placeholder that controls show while they load.
    static Ref<Sprite> GetEmptySprite();
    static Ref<Texture> GetEmptyTexture();

    /// A copy of the template at its parent's origin.
    static Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& source);

    // These four do nothing without a UI camera.
    static void CullMaskAdd(int addLayer);
    static void CullMaskDel(int delLayer);
    static void ShowUIMask();
    static void HideUIMask();

    static void ShowUI3DCamera(const Ref<Canvas>& canvas);
    static void HideUI3DCamera() { SetUI3DCamera(false); }
    static void SetUI3DCamera(bool is3d);
    /// A second, perspective camera beside the UI camera. It is made on first use, on an inactive object.
    static Ref<Camera> AloneUICamera();
    static void InitUICamera() { AloneUICamera(); }

    /// Makes `asset` the active `TextSettings`; anything else clears them.
    static void KernoSettingsLoadCallBack(const Ref<Object>& asset);

private:
    static inline int s_defaultAudioSn = -1;
    static inline int s_defaultOpenAudioSn = -1;
    static inline int s_defaultCloseAudioSn = -1;
    static inline int s_defaultOpenAudioUIFlipSn = -1;
    static inline int s_defaultOpenAudioUIFullSn = -1;
};

}  // namespace ZoGUI
}  // namespace velk
