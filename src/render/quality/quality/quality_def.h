/*
 * Declares the fixed tables behind the quality items and the helpers that turn them into item
 * descriptions. A platform index picks one entry of a table, and a quality index then picks the
 * row within it. The level rows work one step earlier: for an overall level they give the quality
 * of a group of items. QualityMgr reads the memory thresholds in its constructor and takes item
 * descriptions through InitItems, which calls their factories in list order.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "render/quality/quality/quality_mgr.h"

namespace velk::Quarv::Quality {

/// The built-in tables of the 11 common items, per platform {PC, Android, iOS}, and their level defaults.
class QualityDef {
public:
    // QualityMgr::SetQualityImpl accepts levels 0 to 4 by this count; a level row with fewer
    // entries leaves its type unchanged for the levels it lacks.
    static constexpr int DefaultQualityCount = 5;
    static constexpr int PlatformCount = 3;
    static constexpr QualityPlatform CurPlatform = QualityPlatform::Android;

    /// The items' places in the item list; the game's follow from 11.
    enum class QualityItemCommon {
        // The order must match the list given to InitItems, since an item's index is its position
        // there; a name inserted in the middle shifts the ones after it.
        FrameRate,
        Resolution,
        Texture,
        SceneDetail,
        RenderQuality,
        ShadowQuality,
        PostEffect,
        AntiAliasing,
        Anisotropic,
        EffectSelf,
        EffectOthers,
        Count,
    };

    template <class T>
    using PlatformTables = std::array<std::vector<T>, PlatformCount>;
    using LevelRow = std::vector<int>;
    using PlatformRows = std::array<LevelRow, PlatformCount>;

    static const LevelRow s_DefaultQulityItemPlatformCommon;
    static const LevelRow s_DefaultQulityItemPlatformCommon2;
    static const LevelRow s_DefaultQulityFrameRateCommon;
    static const LevelRow s_DefaultQulityAntiAliasingPC;
    static const LevelRow s_DefaultQulityAntiAliasingMobile;
    static const PlatformRows s_DefaultQulityItemCommon;
    static const PlatformRows s_DefaultQulityItemCommon2;
    static const PlatformRows s_DefaultQulityFrameRate;
    static const PlatformRows s_DefaultQulityAntiAliasing;
    // From here on the rows are references: they hold no data of their own, and names bound to the
    // same object share its values.
    static const PlatformRows& s_DefaultQulityResolution;
    static const PlatformRows& s_DefaultQulityTexture;
    static const PlatformRows& s_DefaultQulityAnisotropic;
    static const PlatformRows& s_DefaultQulityRenderQuality;
    static const PlatformRows& s_DefaultQulityPostEffect;
    static const PlatformRows& s_DefaultQulityScene;
    static const PlatformRows& s_DefaultQulityShadow;
    static const PlatformRows& s_DefaultQulityEffectSelf;
    static const PlatformRows& s_DefaultQulityEffectOthers;

    static const std::vector<int> s_DefaultMemoryLevelsAndroid;
    static const std::vector<int> s_DefaultMemoryLevelsIOS;
    /// None for PC.
    static const std::array<const std::vector<int>*, PlatformCount> s_DefaultMemoryLevels;

    static const PlatformTables<int> s_DefaultDatasFrameRate;
    static const PlatformTables<QDataResolution> s_DefaultDatasResolution;
    static const PlatformTables<QDataTexture> s_DefaultDatasTexture;
    static const PlatformTables<QDataScene> s_DefaultDatasScene;
    static const PlatformTables<QDataRenderQuality> s_DefaultDatasRenderQuality;
    static const PlatformTables<QDataShadow> s_DefaultDatasShadow;
    static const PlatformTables<QDataPostEffect> s_DefaultDatasPostEffect;
    static const PlatformTables<int> s_DefaultDatasAntiAliasing;
    static const PlatformTables<int> s_DefaultDatasAnisotropic;
    static const PlatformTables<QDataEffect> s_DefaultDatasEffectSelf;
    static const PlatformTables<QDataEffect> s_DefaultDatasEffectOthers;

    /// The 11 common items with their Android tables and factories, made on first use.
    static const std::vector<ItemDesc>& s_CommonItemDescs();

    /// Items 0..10 only; makes an 11-entry array when there is none, false when an existing one is too short.
    static bool SetItemData(std::vector<ItemDesc>& itemDescs, int item, Value data);
    static int GetSafePlatform(int platform);

    template <class T>
    static std::unique_ptr<QualityItemBase> CreateItemImpl(QualityMgr& mgr) {
        auto item = std::make_unique<T>();
        // Init runs on the finished object, so an override such as the one in QIResolution is
        // reached. The rows arrive later through InitData, and until then the item ignores
        // requests.
        item->Init(mgr);
        return item;
    }
};

}  // namespace velk::Quarv::Quality
