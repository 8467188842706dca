/*
 * Chooses, applies and stores the game's quality preset. Two assets load independently: one
 * describes the quality items and restores the saved choices, the other gives the device's default
 * level. Each handler sets a bit in `m_LoadFlag`, and whichever comes second finishes the
 * start-up, where the device default is used only if no valid preset is in place. Later changes to
 * single item types turn a preset into `Customize`. The tables at the top serve as fallback when
 * the settings asset can't be used.
 */
#include "render/quality/quality/mirv_quality_mgr.h"

#include "app/support/d.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/quality/quality/mirv_quality_setting.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"
#include "runtime/system/preferences.h"

namespace velk::Quarv::Quality {

namespace {

// Separate bits of `m_LoadFlag`, so the two loads can finish in either order.
constexpr int SETTINGS_HANDLED = 1;
constexpr int DEVICE_HANDLED = 2;

std::unique_ptr<MirvQualityMgr>& TheInstance() {
    static std::unique_ptr<MirvQualityMgr> instance;
    return instance;
}

}  // namespace

const std::vector<QDataGrass> MirvQualityDef::s_DefaultDatasGrassPC{
    {0, 0.2f}, {0, 0.3f}, {1, 0.35f}, {2, 0.4f}, {3, 0.5f}};
// Must stay below the table it is built from, because objects in one file are initialised in the
// order of their definitions.
const QualityDef::PlatformTables<QDataGrass> MirvQualityDef::s_DefaultDatasGrass{
    s_DefaultDatasGrassPC, s_DefaultDatasGrassPC, s_DefaultDatasGrassPC};
// A reference to the common rows, not a table of its own: a change there changes the grass
// defaults too.
const QualityDef::PlatformRows& MirvQualityDef::s_DefaultQulityGrass = QualityDef::s_DefaultQulityItemCommon;
const std::vector<int> MirvQualityDef::s_DefaultDatasEffectLimitPC{30, 25, 20, 15, 10};
const QualityDef::PlatformRows& MirvQualityDef::s_DefaultQulityEffectLimit = QualityDef::s_DefaultQulityItemCommon;
const std::vector<int> MirvQualityDef::s_DefaultDatasCharacterLimitPC{5, 40};
const QualityDef::LevelRow MirvQualityDef::s_DefaultQulityCharacterLimitPC{30, 25, 20, 15, 10};
const QualityDef::LevelRow MirvQualityDef::s_DefaultQulityCharacterLimitMobile{15, 15, 10, 10, 5};
const std::vector<QDataEffect> MirvQualityDef::s_DefaultActorDatasNPCPC{
    {0, 15, 2.0f}, {1, 20, 1.7f}, {1, 25, 1.4f}, {2, 30, 1.1f}, {2, 35, 0.8f}};
const QualityDef::PlatformRows& MirvQualityDef::s_DefaultQulityActorNPC = QualityDef::s_DefaultQulityItemCommon2;

// The order is fixed: `SetItemDataMirv` finds an entry by its distance from
// `QualityItemMirv::Grass`, so a new item goes where its enum value puts it.
const std::vector<ItemDesc>& MirvQualityDef::s_MirvItemDescs() {
    static const std::vector<ItemDesc> descs{
        {s_DefaultDatasGrassPC, &CreateItemImpl<QIGrass>},
        {s_DefaultDatasEffectLimitPC, &CreateItemImpl<QIEffectCount>},
        {s_DefaultDatasCharacterLimitPC, &CreateItemImpl<QICommonCountLimit>},
        {s_DefaultActorDatasNPCPC, &QIActor::CreateItemNpc},
    };
    return descs;
}

// The position is the item type, and the first list holds the items that the type controls: type 2
// drives items 3, 4 and 11 together. The default rows are those of the Android platform.
const std::vector<ItemTypeDesc>& MirvQualityDef::s_MirvItemTypeDescs() {
    constexpr auto A = static_cast<std::size_t>(QualityPlatform::Android);
    static const std::vector<ItemTypeDesc> descs{
        {{0}, s_DefaultQulityFrameRate[A], "QualityFrameRate"},
        {{1, 2}, s_DefaultQulityResolution[A], "QualityResolution"},
        {{3, 4, 11}, s_DefaultQulityScene[A], "QualitySceneDetail"},
        {{5}, s_DefaultQulityShadow[A], "QualityShadow"},
        {{6}, s_DefaultQulityPostEffect[A], "QualityPostEffect"},
        {{7}, s_DefaultQulityAntiAliasing[A], "QualityAntiAliasing"},
        {{8}, s_DefaultQulityAnisotropic[A], "QualityAnisotropic"},
        {{9}, s_DefaultQulityEffectSelf[A], "QualityEffectSelf"},
        {{10}, s_DefaultQulityEffectOthers[A], "QualityEffectOthers"},
        {{12}, s_DefaultQulityEffectLimit[A], "QualityEffectLimit"},
        {{13}, s_DefaultQulityCharacterLimitMobile, "QualityCharacterLimit"},
        {{14}, s_DefaultQulityActorNPC[A], "QualityCharacter"},
    };
    return descs;
}

bool MirvQualityDef::SetItemDataMirv(std::vector<ItemDesc>& itemDescs, int item, Value data) {
    // Item numbers continue after the common ones, so the table index is the distance from the
    // first item of this set.
    const int index = item - static_cast<int>(QualityItemMirv::Grass);
    if (index < 0 || index >= MirvCount)
        return false;
    // An empty list is grown to full size and the other entries stay blank until they are set. A
    // list that is partly sized is refused, since its positions can't be relied on.
    if (itemDescs.empty())
        itemDescs.resize(MirvCount);
    else if (static_cast<int>(itemDescs.size()) < MirvCount)
        return false;
    ItemDesc& desc = itemDescs[static_cast<std::size_t>(index)];
    desc.defaultDatas = std::move(data);
    // The caller supplies only the data; the factory always comes from the built-in table at the
    // same position.
    desc.dCreateItem = s_MirvItemDescs()[static_cast<std::size_t>(index)].dCreateItem;
    return true;
}

bool MirvQualityDef::SetItemTypeDefaultQuality(std::vector<ItemTypeDesc>& itemTypeDescs, int type,
                                               std::vector<int> qualities) {
    constexpr int COUNT = static_cast<int>(MirvQualityItemType::Count);
    if (type < 0 || type >= COUNT)
        return false;
    if (itemTypeDescs.empty())
        itemTypeDescs.resize(COUNT);
    else if (static_cast<int>(itemTypeDescs.size()) < COUNT)
        return false;
    const ItemTypeDesc& builtIn = s_MirvItemTypeDescs()[static_cast<std::size_t>(type)];
    ItemTypeDesc& desc = itemTypeDescs[static_cast<std::size_t>(type)];
    // Items and stored name are copied from the built-in entry, so a caller can change the default
    // qualities but not what the type controls.
    desc.items = builtIn.items;
    desc.dataName = builtIn.dataName;
    desc.defaultQualitys = std::move(qualities);
    return true;
}

MirvQualityMgr& MirvQualityMgr::Instance() {
    std::unique_ptr<MirvQualityMgr>& instance = TheInstance();
    if (!instance)
        instance = std::make_unique<MirvQualityMgr>();
    return *instance;
}

void MirvQualityMgr::ResetInstance() {
    TheInstance().reset();
}

MirvQualityMgr::~MirvQualityMgr() {
    *m_Self = nullptr;
    // The member is emptied before `Release`, so no code reached from there can release the same
    // loader twice.
    if (ZoEngine::IResLoader* loader = std::exchange(m_SettingsResLoader, nullptr))
        loader->Release();
    if (ZoEngine::IResLoader* loader = std::exchange(m_DefaultQualityResLoader, nullptr))
        loader->Release();
}

void MirvQualityMgr::InitQualityByDeviceInfo() {
    // The callbacks hold a weak link instead of `this`, because a load may complete after the
    // manager is gone. They test both the link and the pointer behind it.
    const std::weak_ptr<MirvQualityMgr*> self = m_Self;
    ZoEngine::IProjectResource& resources = ZoEngine::ZoERoot::ResMgr();
    m_SettingsResLoader = resources.LoadAssetAsync(
        SettingsAssetName, TypeOf<SceneObject>(),
        [self](const std::string&, const Ref<Object>& asset) {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->OnSettingsLoaded(asset);
        },
        ZoEngine::LoadPriority::MostPrior);
    m_DefaultQualityResLoader = resources.LoadAssetAsync(
        DeviceAssetName, TypeOf<MobilePlatform>(),
        [self](const std::string&, const Ref<Object>& asset) {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->OnDeviceLevelLoaded(asset);
        },
        ZoEngine::LoadPriority::MostPrior);
}

bool MirvQualityMgr::Init(const std::vector<ItemDesc>* itemDescs, const std::vector<ItemDesc>* mirvItemDescs,
                          const std::vector<ItemTypeDesc>* itemTypeDescs) {
    // All three lists are checked before any is used, so a refused call leaves the existing items
    // untouched. The sizes must match exactly because entries are addressed by position.
    if (!itemDescs || itemDescs->size() != static_cast<std::size_t>(QualityDef::QualityItemCommon::Count)) {
        Log::Error("itemDescs invalid!");
        return false;
    }
    if (!mirvItemDescs || mirvItemDescs->size() != static_cast<std::size_t>(MirvQualityDef::MirvCount)) {
        Log::Error("mirvItemDescs invalid!");
        return false;
    }
    if (!itemTypeDescs || itemTypeDescs->size() != static_cast<std::size_t>(MirvQualityItemType::Count)) {
        Log::Error("itemTypeDescs invalid!");
        return false;
    }
    InitItems(itemDescs, true);
    InitItems(mirvItemDescs, false);
    InitItemTypes(*itemTypeDescs);
    return true;
}

bool MirvQualityMgr::Init(MirvQualitySetting* setting) {
    if (!setting)
        return false;
    std::vector<ItemDesc>* itemDescs = nullptr;
    std::vector<ItemDesc>* mirvItemDescs = nullptr;
    std::vector<ItemTypeDesc>* itemTypeDescs = nullptr;
    // Fills the three pointers; any that is still null is refused by the overload called below.
    setting->CreateDescs(QualityPlatform::Android, itemDescs, mirvItemDescs, itemTypeDescs);
    return Init(itemDescs, mirvItemDescs, itemTypeDescs);
}

void MirvQualityMgr::InitToDefault() {
    InitItems(&QualityDef::s_CommonItemDescs(), true);
    InitItems(&MirvQualityDef::s_MirvItemDescs(), false);
    InitItemTypes(MirvQualityDef::s_MirvItemTypeDescs());
}

void MirvQualityMgr::OnSettingsLoaded(const Ref<Object>& asset) {
    const Ref<SceneObject> object = asset.As<SceneObject>();
    MirvQualitySetting* setting = object ? object->GetComponent<MirvQualitySetting>().Get() : nullptr;
    // A missing asset, an object without the component and lists of the wrong size all lead to the
    // built-in tables, so the steps below have items to work on.
    if (!setting || !Init(setting))
        InitToDefault();
    // Needs the item types set up above. It comes before the stored preset, which then overrides
    // the single values; a stored `Customize` is only recorded and leaves them as loaded.
    LoadAllItemTypesQuality();
    const int stored = Store().GetInt(QUALITY_TYPE, 0);
    const auto type = static_cast<MirvQualityType>(stored);
    if (IsQualityTypeValid(type))
        SetQualityType(type);
    else if (stored != 0)
        Log::Error(Format("Stored quality type {0} is not a preset; it is not applied.", stored));
    m_LoadFlag |= SETTINGS_HANDLED;
    if (m_LoadFlag & DEVICE_HANDLED)
        Finish();
}

void MirvQualityMgr::OnDeviceLevelLoaded(const Ref<Object>& asset) {
    // On an emulator the loaded asset is not consulted and `High` is used.
    if (IsEmulator())
        m_DefaultQualityType = MirvQualityType::High;
    else if (const Ref<MobilePlatform> platform = asset.As<MobilePlatform>())
        m_DefaultQualityType =
            static_cast<MirvQualityType>(static_cast<int>(MirvQualityType::UltraHigh) + platform->GetLevel());
    else
        m_DefaultQualityType = MirvQualityType::Mid;
    if (ZoEngine::IResLoader* loader = std::exchange(m_DefaultQualityResLoader, nullptr))
        loader->Release();
    m_LoadFlag |= DEVICE_HANDLED;
    if (m_LoadFlag & SETTINGS_HANDLED)
        Finish();
}

void MirvQualityMgr::OnAllLoaded() {
    // Ends the start-up without testing the load flags.
    Finish();
}

void MirvQualityMgr::Finish() {
    m_IsLoadFinished = true;
    // A preset restored from storage, or set by a call before the loads ended, wins over the
    // device default.
    if (!IsQualityTypeValid(m_QualityType))
        SetQualityType(m_DefaultQualityType);
}

bool MirvQualityMgr::IsQualityTypeValid(MirvQualityType type) {
    const int value = static_cast<int>(type);
    // Presets take the values 10 to 14; `Customize` is valid too but has no settings of its own.
    return type == MirvQualityType::Customize || (value >= 10 && value <= 14);
}

bool MirvQualityMgr::CheckAndGetValidQualityType(MirvQualityType& type) {
    if (IsQualityTypeValid(type))
        return true;
    // Moves a value to the nearest end of the preset range: below 10 becomes `UltraHigh`, above 14
    // becomes `UltraLow`. The false result tells the caller that `type` was changed.
    type = static_cast<int>(type) < 10 ? MirvQualityType::UltraHigh : MirvQualityType::UltraLow;
    return false;
}

void MirvQualityMgr::SetQualityType(MirvQualityType type) {
    // `Customize` describes settings that are already in force, so it is recorded and nothing is
    // applied.
    if (type == MirvQualityType::Customize)
        return RecordQualityType(type);
    if (!IsQualityTypeValid(type))
        return;
    // Over another preset, its first change records `Customize` (the settings then match neither), and the new
    // preset is recorded once all are applied.
    SetQualityImpl(static_cast<int>(type) - 10, false);
    RecordQualityType(type);
}

void MirvQualityMgr::RecordQualityType(MirvQualityType type) {
    // Memory and store are written together, so the next start restores the current type.
    m_QualityType = type;
    Store().SetInt(QUALITY_TYPE, static_cast<int>(type));
}

void MirvQualityMgr::CheckAndSetCustomize() {
    // Acts only on a real preset. Once `Customize` is recorded, further item changes stop here and
    // don't write to the store again.
    if (static_cast<int>(m_QualityType) > static_cast<int>(MirvQualityType::Customize))
        SetQualityType(MirvQualityType::Customize);
}

void MirvQualityMgr::OnItemTypeQualityChanged(int itemType, int quality) {
    QualityMgr::OnItemTypeQualityChanged(itemType, quality);
    // Item types without a default quality aren't part of a preset, so changing one keeps the
    // preset's name.
    if (HasItemTypeDefaultQuality(itemType))
        CheckAndSetCustomize();
}

MirvQualityType MirvQualityMgr::GetCurrentPlatformDefaultQualityType() const {
    // Before the device level has been handled there is no default; the call then logs an error
    // and answers `Mid`.
    if (m_DefaultQualityType != MirvQualityType::None)
        return m_DefaultQualityType;
    D::error("Default Quality Type Not Inited!");
    return MirvQualityType::Mid;
}

float MirvQualityMgr::RenderScale() const {
    // Without a pipeline asset the scale is 1, meaning full size.
    return PipelineAsset() ? PipelineAsset()->m_RenderScale : 1.0f;
}

float MirvQualityMgr::RenderScaleUI() const {
    return PipelineAsset() ? PipelineAsset()->m_UIRenderScale : 1.0f;
}

}  // namespace velk::Quarv::Quality
