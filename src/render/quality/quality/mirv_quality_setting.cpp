/*
 * Registers the quality tables with reflection, copies built-in defaults into them, turns one
 * platform's tables into descriptors, and rates a device by its graphics chip. `Reset` fills a
 * `PlatformSetting` from the tables of `QualityDef` and `MirvQualityDef`; `CreateDescs` reads the
 * `PlatformSetting` that fits the platform, writes the three descriptor arrays the component owns
 * and hands out pointers to them. Tables and descriptors are linked by position, so the local
 * arrays there must follow the item and type numbers. `MobilePlatform::GetLevel` stands apart and
 * works only from name lists and `SystemInfo`.
 */
#include "render/quality/quality/mirv_quality_setting.h"

#include <algorithm>
#include <cctype>

#include "base/reflection/describe.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/system/system_info.h"

namespace velk::Quarv::Quality {

using Setting = MirvQualitySetting;

// The quoted names here and below are independent of the C++ identifiers: renaming a member leaves
// its registered name as it was unless the string is edited too.
VELK_REGISTER_TYPE(QDataResolution, "Quarv.Quality.QDataResolution")
    .Field("maxWidth", &QDataResolution::maxWidth)
    .Field("maxHeight", &QDataResolution::maxHeight)
    .Field("maxWidthUI", &QDataResolution::maxWidthUI)
    .Field("maxHeightUI", &QDataResolution::maxHeightUI);
VELK_REGISTER_TYPE(QDataTexture, "Quarv.Quality.QDataTexture")
    .Field("maxMip", &QDataTexture::maxMip)
    .Field("uiAtlas", &QDataTexture::uiAtlas)
    .Field("streamingMemory", &QDataTexture::streamingMemory)
    .Field("streamingMaxMip", &QDataTexture::streamingMaxMip);
VELK_REGISTER_TYPE(QDataScene, "Quarv.Quality.QDataScene")
    .Field("effectLod", &QDataScene::effectLod)
    .Field("effectPriority", &QDataScene::effectPriority)
    .Field("lodBias", &QDataScene::lodBias)
    .Field("fadeEnable", &QDataScene::fadeEnable);
VELK_REGISTER_TYPE(QDataRenderQuality, "Quarv.Quality.QDataRenderQuality")
    .Field("shaderLod", &QDataRenderQuality::shaderLod);
VELK_REGISTER_ENUM(QDataShadow::Type, "Quarv.Quality.QDataShadow.Type",
                   {{"None", QDataShadow::Type::None},
                    {"Cascade2", QDataShadow::Type::Cascade2},
                    {"Cascade4", QDataShadow::Type::Cascade4}});
VELK_REGISTER_TYPE(QDataShadow, "Quarv.Quality.QDataShadow")
    .Field("type", &QDataShadow::type)
    .Field("distance", &QDataShadow::distance)
    .Field("resolution", &QDataShadow::resolution)
    .Field("typeExhibition", &QDataShadow::typeExhibition)
    .Field("distanceExhibition", &QDataShadow::distanceExhibition)
    .Field("resolutionExhibition", &QDataShadow::resolutionExhibition);
VELK_REGISTER_TYPE(QDataPostEffect, "Quarv.Quality.QDataPostEffect")
    .Field("hasDepth", &QDataPostEffect::hasDepth)
    .Field("hasOpaque", &QDataPostEffect::hasOpaque)
    .Field("dof", &QDataPostEffect::dof);
VELK_REGISTER_TYPE(QDataEffect, "Quarv.Quality.QDataEffect")
    .Field("lod", &QDataEffect::lod)
    .Field("priority", &QDataEffect::priority)
    .Field("lodBias", &QDataEffect::lodBias);
VELK_REGISTER_TYPE(QDataGrass, "Quarv.Quality.QDataGrass")
    .Field("lod", &QDataGrass::lod)
    .Field("cullSize", &QDataGrass::cullSize);

// Each instantiation of `ItemTypeCommon` is a distinct type and needs its own registered name,
// while the two field names stay the same. The macro supplies the closing semicolon, so its uses
// carry none.
#define VELK_REGISTER_ITEM_TYPE(T, NAME)                  \
    VELK_REGISTER_TYPE(Setting::ItemTypeCommon<T>, NAME)  \
        .Field("Data", &Setting::ItemTypeCommon<T>::Data) \
        .Field("DefaultQuality", &Setting::ItemTypeCommon<T>::DefaultQuality);
// The `int` form serves five settings: frame rate, anti-aliasing, anisotropic, effect limit and
// character limit.
VELK_REGISTER_ITEM_TYPE(int, "Quarv.Quality.MirvQualitySetting.ItemTypeCommonInt")
VELK_REGISTER_ITEM_TYPE(QDataShadow, "Quarv.Quality.MirvQualitySetting.ItemTypeCommonShadow")
VELK_REGISTER_ITEM_TYPE(QDataPostEffect, "Quarv.Quality.MirvQualitySetting.ItemTypeCommonPostEffect")
VELK_REGISTER_ITEM_TYPE(QDataEffect, "Quarv.Quality.MirvQualitySetting.ItemTypeCommonEffect")
#undef VELK_REGISTER_ITEM_TYPE
VELK_REGISTER_TYPE(Setting::ItemTypeResolution, "Quarv.Quality.MirvQualitySetting.ItemTypeResolution")
    .Field("Resolution", &Setting::ItemTypeResolution::Resolution)
    .Field("Texture", &Setting::ItemTypeResolution::Texture)
    .Field("DefaultQuality", &Setting::ItemTypeResolution::DefaultQuality);
// One item type that feeds three items: `Scene` becomes item 3, `RenderQuality` item 4 and `Grass`
// item 11, all under a single `DefaultQuality`.
VELK_REGISTER_TYPE(Setting::ItemTypeSceneDetail, "Quarv.Quality.MirvQualitySetting.ItemTypeSceneDetail")
    .Field("Scene", &Setting::ItemTypeSceneDetail::Scene)
    .Field("RenderQuality", &Setting::ItemTypeSceneDetail::RenderQuality)
    .Field("Grass", &Setting::ItemTypeSceneDetail::Grass)
    .Field("DefaultQuality", &Setting::ItemTypeSceneDetail::DefaultQuality);
VELK_REGISTER_TYPE(Setting::PlatformSetting, "Quarv.Quality.MirvQualitySetting.PlatformSetting")
    .Field("FrameRate", &Setting::PlatformSetting::FrameRate)
    .Field("Resolution", &Setting::PlatformSetting::Resolution)
    .Field("SceneDetail", &Setting::PlatformSetting::SceneDetail)
    .Field("Shadow", &Setting::PlatformSetting::Shadow)
    .Field("PostEffect", &Setting::PlatformSetting::PostEffect)
    .Field("AntiAliasing", &Setting::PlatformSetting::AntiAliasing)
    .Field("Anisotropic", &Setting::PlatformSetting::Anisotropic)
    .Field("EffectSelf", &Setting::PlatformSetting::EffectSelf)
    .Field("EffectOthers", &Setting::PlatformSetting::EffectOthers)
    .Field("EffectLimit", &Setting::PlatformSetting::EffectLimit)
    .Field("CharacterLimit", &Setting::PlatformSetting::CharacterLimit)
    .Field("ActorNPC", &Setting::PlatformSetting::ActorNPC);
// The three descriptor arrays are not registered, because `CreateDescs` derives them from the
// platform settings.
VELK_REGISTER_TYPE(MirvQualitySetting, "Quarv.Quality.MirvQualitySetting")
    .Base<Component>()
    .Field("_ResetToDefault", &Setting::_ResetToDefault)
    .Field("_RefreshToQualityManager", &Setting::_RefreshToQualityManager)
    .Field("_SettingsPC", &Setting::_SettingsPC)
    .Field("_SettingsAndroid", &Setting::_SettingsAndroid)
    .Field("_SettingsIOS", &Setting::_SettingsIOS);
VELK_REGISTER_TYPE(MobilePlatform, "MobilePlatform")
    .Base<Asset>()
    .Field("m_Level0Android", &MobilePlatform::m_Level0Android)
    .Field("m_Level1Android", &MobilePlatform::m_Level1Android)
    .Field("m_Level2Android", &MobilePlatform::m_Level2Android)
    .Field("m_Level3Android", &MobilePlatform::m_Level3Android)
    .Field("m_Level4Android", &MobilePlatform::m_Level4Android)
    .Field("m_Level0IOS", &MobilePlatform::m_Level0IOS)
    .Field("m_Level1IOS", &MobilePlatform::m_Level1IOS)
    .Field("m_Level2IOS", &MobilePlatform::m_Level2IOS)
    .Field("m_Level3IOS", &MobilePlatform::m_Level3IOS)
    .Field("m_Level4IOS", &MobilePlatform::m_Level4IOS);

// Overwrites every table and default list of this object, so earlier edits to it are lost. The
// built-in tables are only read.
void MirvQualitySetting::PlatformSetting::Reset(QualityPlatform platform) {
    // `p` indexes every per-platform table below, so the platform goes through `GetSafePlatform`
    // before it is used as an index.
    const auto p = static_cast<std::size_t>(QualityDef::GetSafePlatform(static_cast<int>(platform)));
    using D = QualityDef;
    using M = MirvQualityDef;
    FrameRate.ResetTo(D::s_DefaultDatasFrameRate[p], D::s_DefaultQulityFrameRate[p]);
    Resolution.ResetTo(D::s_DefaultDatasResolution[p], D::s_DefaultDatasTexture[p], D::s_DefaultQulityResolution[p]);
    SceneDetail.ResetTo(D::s_DefaultDatasScene[p], D::s_DefaultDatasRenderQuality[p], M::s_DefaultDatasGrass[p],
                        D::s_DefaultQulityScene[p]);
    Shadow.ResetTo(D::s_DefaultDatasShadow[p], D::s_DefaultQulityShadow[p]);
    PostEffect.ResetTo(D::s_DefaultDatasPostEffect[p], D::s_DefaultQulityPostEffect[p]);
    AntiAliasing.ResetTo(D::s_DefaultDatasAntiAliasing[p], D::s_DefaultQulityAntiAliasing[p]);
    Anisotropic.ResetTo(D::s_DefaultDatasAnisotropic[p], D::s_DefaultQulityAnisotropic[p]);
    EffectSelf.ResetTo(D::s_DefaultDatasEffectSelf[p], D::s_DefaultQulityEffectSelf[p]);
    EffectOthers.ResetTo(D::s_DefaultDatasEffectOthers[p], D::s_DefaultQulityEffectOthers[p]);
    // The rows of this item and of the next two come from a single table shared by all platforms;
    // only their level defaults differ by platform.
    EffectLimit.ResetTo(M::s_DefaultDatasEffectLimitPC, M::s_DefaultQulityEffectLimit[p]);
    // The level defaults are two separate rows instead of a per-platform table, so the choice is
    // made on `platform` itself: PC takes one, any other value the mobile one.
    CharacterLimit.ResetTo(M::s_DefaultDatasCharacterLimitPC, platform == QualityPlatform::PC
                                                                  ? M::s_DefaultQulityCharacterLimitPC
                                                                  : M::s_DefaultQulityCharacterLimitMobile);
    ActorNPC.ResetTo(M::s_DefaultActorDatasNPCPC, M::s_DefaultQulityActorNPC[p]);
}

// The returned pointers refer to members, so they are valid only while this component lives, and a
// later call rewrites what they show. After a call for Android and then one for PC, the pointers
// from the first call show the PC tables.
void MirvQualitySetting::CreateDescs(QualityPlatform platform, std::vector<ItemDesc>*& itemDescs,
                                     std::vector<ItemDesc>*& mirvItemDescs, std::vector<ItemTypeDesc>*& itemTypeDescs) {
    // Any platform other than iOS or Android falls back to the PC tables.
    const PlatformSetting& s = platform == QualityPlatform::IOS       ? _SettingsIOS
                               : platform == QualityPlatform::Android ? _SettingsAndroid
                                                                      : _SettingsPC;
    // An array of the wrong length is emptied so that the setters below build a full one;
    // `SetItemDataMirv`, for instance, refuses an array that is too short but creates one when
    // there is none. Arrays of the right length are kept and refilled in place.
    if (_CommonItemDescs.size() != static_cast<std::size_t>(QualityDef::QualityItemCommon::Count))
        _CommonItemDescs.clear();
    if (_MirvItemDescs.size() != static_cast<std::size_t>(MirvQualityDef::MirvCount))
        _MirvItemDescs.clear();
    if (_MirvItemTypeDescs.size() != static_cast<std::size_t>(MirvQualityItemType::Count))
        _MirvItemTypeDescs.clear();
    // The position in this list is the item number, 0 to 10. Resolution and scene detail each fill
    // two places, so shadow is item 5 here although it is type 3 in `defaults`.
    const Value items[] = {s.FrameRate.Data,    s.Resolution.Resolution,     s.Resolution.Texture,
                           s.SceneDetail.Scene, s.SceneDetail.RenderQuality, s.Shadow.Data,
                           s.PostEffect.Data,   s.AntiAliasing.Data,         s.Anisotropic.Data,
                           s.EffectSelf.Data,   s.EffectOthers.Data};
    for (int item = 0; item < static_cast<int>(std::size(items)); ++item)
        QualityDef::SetItemData(_CommonItemDescs, item, items[item]);
    // Items 11 to 14 live in their own four-entry array but keep their global numbers in the call.
    MirvQualityDef::SetItemDataMirv(_MirvItemDescs, 11, s.SceneDetail.Grass);
    MirvQualityDef::SetItemDataMirv(_MirvItemDescs, 12, s.EffectLimit.Data);
    MirvQualityDef::SetItemDataMirv(_MirvItemDescs, 13, s.CharacterLimit.Data);
    MirvQualityDef::SetItemDataMirv(_MirvItemDescs, 14, s.ActorNPC.Data);
    // Indexed by `MirvQualityItemType`, so the order must match that enum: `FrameRate` is 0 and
    // `Character`, fed by `ActorNPC`, is 11. A new type needs an entry in both.
    const std::vector<int>* defaults[] = {
        &s.FrameRate.DefaultQuality,   &s.Resolution.DefaultQuality,     &s.SceneDetail.DefaultQuality,
        &s.Shadow.DefaultQuality,      &s.PostEffect.DefaultQuality,     &s.AntiAliasing.DefaultQuality,
        &s.Anisotropic.DefaultQuality, &s.EffectSelf.DefaultQuality,     &s.EffectOthers.DefaultQuality,
        &s.EffectLimit.DefaultQuality, &s.CharacterLimit.DefaultQuality, &s.ActorNPC.DefaultQuality};
    // The list is passed by value, so the descriptor gets its own copy and the setting's defaults
    // stay untouched.
    for (int type = 0; type < static_cast<int>(std::size(defaults)); ++type)
        MirvQualityDef::SetItemTypeDefaultQuality(_MirvItemTypeDescs, type, *defaults[type]);
    itemDescs = &_CommonItemDescs;
    mirvItemDescs = &_MirvItemDescs;
    itemTypeDescs = &_MirvItemTypeDescs;
}

// A plain substring test, so the caller must bring both sides to the same case. An empty list
// gives false, while an empty entry would match any name.
bool MobilePlatform::CheckContain(const std::string& deviceName, const std::vector<std::string>& gpuLists) {
    // The direction of the walk does not affect the result, since one hit is enough.
    for (auto entry = gpuLists.rbegin(); entry != gpuLists.rend(); ++entry)
        if (deviceName.find(*entry) != std::string::npos)
            return true;
    return false;
}

// The name lists take precedence over memory and clock speed. With "chip 7" on level 1 and "chip
// 75" on level 0, a device called "Chip 750" gets 0, because level 0 is tried first, not because
// its fragment is longer.
int MobilePlatform::GetLevel() const {
    std::string name = SystemInfo::graphicsDeviceName;
    // Works on the local copy, as the fragments are lower case. Taking `unsigned char` matters:
    // `std::tolower` is undefined for negative values, which a plain `char` can hold.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::vector<std::string>* levels[] = {&m_Level0Android, &m_Level1Android, &m_Level2Android, &m_Level3Android};
    for (int level = 0; level < 4; ++level)
        if (CheckContain(name, *levels[level]))
            return level;
    // Reached only when levels 0 to 3 have no match. Both limits are strict and must hold
    // together: memory 3999 with frequency 2299 gives 4, but 4000 with 2299 gives 2.
    if (CheckContain(name, m_Level4Android) ||
        (SystemInfo::SystemMemorySize() < 4000 && SystemInfo::processorFrequency < 2300))
        return 4;
    // An unlisted chip on a device that is not both small and slow lands in the middle of the
    // range.
    return 2;
}

}  // namespace velk::Quarv::Quality
