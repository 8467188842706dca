#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/quality/quality/quality_def.h"

namespace velk {
class Object;
namespace ZoEngine {
class IResLoader;
}
}  // namespace velk

namespace velk::Quarv::Quality {

class MirvQualitySetting;

/// The player's preset: `Customize` or one of the five levels (10 + level).
enum class MirvQualityType { None = 0, Customize = 1, UltraHigh = 10, High = 11, Mid = 12, Low = 13, UltraLow = 14 };

/// The settings the player sees.
enum class MirvQualityItemType {
    FrameRate,
    Resolution,
    SceneDetail,
    ShadowQuality,
    PostEffect,
    AntiAliasing,
    Anisotropic,
    EffectSelf,
    EffectOthers,
    EffectLimit,
    CharacterLimit,
    Character,
    Count,
};

/// The game's tables of items 11..14 and of its 12 item types.
class MirvQualityDef : public QualityDef {
public:
    enum class QualityItemMirv { Grass = 11, EffectLimit = 12, CharacterLimit = 13, CharacterNPC = 14, Count = 15 };
    static constexpr int MirvCount = 4;

    static const std::vector<QDataGrass> s_DefaultDatasGrassPC;
    static const PlatformTables<QDataGrass> s_DefaultDatasGrass;
    static const PlatformRows& s_DefaultQulityGrass;
    static const std::vector<int> s_DefaultDatasEffectLimitPC;
    static const PlatformRows& s_DefaultQulityEffectLimit;
    static const std::vector<int> s_DefaultDatasCharacterLimitPC;
    static const LevelRow s_DefaultQulityCharacterLimitPC;
    static const LevelRow s_DefaultQulityCharacterLimitMobile;
    static const std::vector<QDataEffect> s_DefaultActorDatasNPCPC;
    static const PlatformRows& s_DefaultQulityActorNPC;

    /// Made on first use.
    static const std::vector<ItemDesc>& s_MirvItemDescs();
    static const std::vector<ItemTypeDesc>& s_MirvItemTypeDescs();

    /// Items 11..14 only; makes a 4-entry array when there is none, false when an existing one is too short.
    static bool SetItemDataMirv(std::vector<ItemDesc>& itemDescs, int item, Value data);
    /// Types 0..11 only; the items and key always come from the built-in descriptors.
    static bool SetItemTypeDefaultQuality(std::vector<ItemTypeDesc>& itemTypeDescs, int type,
                                          std::vector<int> qualities);
};

/// The game's quality manager: the 15 items, the 12 item types, the device's default preset, the saved settings
/// and the switch between presets and a customised state. Made on first use; main thread only.
class MirvQualityMgr final : public QualityMgr {
public:
    static constexpr const char* QUALITY_TYPE = "QualityType";
    static constexpr const char* SettingsAssetName = "QualitySetting.prefab";
    static constexpr const char* DeviceAssetName = "MobilePlatform.asset";

    static MirvQualityMgr& Instance();
    /// Forgets the manager, for a fresh start; its loads are released.
    static void ResetInstance();

    MirvQualityMgr() = default;
    ~MirvQualityMgr() override;

    /// Asks for the settings asset and the device-level asset; both answer on later frames, in either order.
    void InitQualityByDeviceInfo();
    bool Init(const std::vector<ItemDesc>* itemDescs, const std::vector<ItemDesc>* mirvItemDescs,
              const std::vector<ItemTypeDesc>* itemTypeDescs);
    bool Init(MirvQualitySetting* setting);
    void InitToDefault();

    void SetQualityType(MirvQualityType type);
    MirvQualityType QualityType() const { return m_QualityType; }
    static bool IsQualityTypeValid(MirvQualityType type);
    /// True for a valid preset; else `type` is moved to the nearer end of 10..14.
    static bool CheckAndGetValidQualityType(MirvQualityType& type);
    void CheckAndSetCustomize();

    void SetItemTypeQuality(int itemType, int quality) { QualityMgr::SetItemTypeQuality(itemType, quality, false); }
    using QualityMgr::GetItemTypeQuality;
    using QualityMgr::GetItemTypeQualityCount;
    using QualityMgr::GetItemTypeQualityStart;

    void OnItemTypeQualityChanged(int itemType, int quality) override;
    MirvQualityType GetCurrentPlatformDefaultQualityType() const;
    void OnAllLoaded();
    int GetGrassLevel() const { return GetItemQuality(static_cast<int>(MirvQualityDef::QualityItemMirv::Grass)); }
    float RenderScale() const;
    float RenderScaleUI() const;
    void UpdateSceneQuality() {}

    bool IsLoadFinished() const { return m_IsLoadFinished; }
    void SetIsLoadFinished(bool finished) { m_IsLoadFinished = finished; }

    void OnSettingsLoaded(const Ref<Object>& asset);
    void OnDeviceLevelLoaded(const Ref<Object>& asset);

    MirvQualityType m_QualityType = MirvQualityType::None;
    MirvQualityType m_DefaultQualityType = MirvQualityType::None;
    ZoEngine::IResLoader* m_SettingsResLoader = nullptr;
    ZoEngine::IResLoader* m_DefaultQualityResLoader = nullptr;
    int m_LoadFlag = 0;

private:
    void RecordQualityType(MirvQualityType type);
    void Finish();

    bool m_IsLoadFinished = false;
    /// Tells the load callbacks whether this manager still exists.
    std::shared_ptr<MirvQualityMgr*> m_Self = std::make_shared<MirvQualityMgr*>(this);
};

}  // namespace velk::Quarv::Quality
