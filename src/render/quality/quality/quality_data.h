#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace velk::Quarv::Quality {

class QualityItemBase;
class QualityMgr;

enum class QualityPlatform { PC = 0, Android = 1, IOS = 2, Count = 3 };
/// Not used by the tables.
enum class QualitySceneType { Others = 0, Scene = 1, Exhibition = 2 };
/// Not used by the tables.
enum class QualityItemCommon {
    FrameRate,
    Resolution,
    Texture,
    SceneDetail,
    ShadowQuality,
    PostEffect,
    AntiAliasing,
    Anisotropy,
    EffectSelf,
    EffectOthers,
    CharacterLimit,
    EffectLimit,
    Count,
};

/// Render-scale caps in pixels; 0 = no cap.
struct QDataResolution {
    int maxWidth = 0;
    int maxHeight = 0;
    int maxWidthUI = 0;
    int maxHeightUI = 0;
};

struct QDataTexture {
    int maxMip = 0;
    /// Carried, not applied.
    int uiAtlas = 0;
    /// In megabytes.
    float streamingMemory = 0;
    int streamingMaxMip = 0;
};

struct QDataScene {
    int effectLod = 0;
    int effectPriority = 0;
    float lodBias = 1;
    bool fadeEnable = true;
};

struct QDataRenderQuality {
    int shaderLod = 0;
};

/// The first three are applied; the exhibition ones are kept for exhibition scenes.
struct QDataShadow {
    enum class Type { None = 0, Cascade2 = 1, Cascade4 = 2 };

    Type type = Type::None;
    /// In metres.
    float distance = 0;
    /// In texels.
    int resolution = 0;
    Type typeExhibition = Type::None;
    float distanceExhibition = 0;
    int resolutionExhibition = 0;
};

struct QDataPostEffect {
    bool hasDepth = false;
    bool hasOpaque = false;
    int dof = 0;
};

struct QDataEffect {
    /// The coarsest level that may be shown first.
    int lod = 0;
    int priority = 0;
    float lodBias = 1;
};

struct QDataGrass {
    int lod = 0;
    float cullSize = 0;
};

/// Makes one item for its manager.
using DCreateItem = std::unique_ptr<QualityItemBase> (*)(QualityMgr& mgr);

/// One item: its table (a `Value` holding a `std::vector` of the item's row type) and its factory.
struct ItemDesc {
    Value defaultDatas;
    DCreateItem dCreateItem = nullptr;
};

/// A setting that the player sees: the items it drives (the first reports), its quality for each level 0..4 (none =
/// not part of the levels; a negative entry = left as it is) and its preference key (empty = not stored).
struct ItemTypeDesc {
    std::vector<int> items;
    std::optional<std::vector<int>> defaultQualitys;
    std::string dataName;
};

}  // namespace velk::Quarv::Quality
