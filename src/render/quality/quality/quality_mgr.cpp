/*
 * Owns the quality items and applies changes to them singly, by item type, or by an overall level.
 * A level picks one quality per type from the type's default row, a type passes its quality to its
 * listed items, and each item clamps and applies it. When a type's items change, the value is
 * saved under the type's data name, from which the load methods restore it. Items and types must
 * be installed before loading, because the stored value is checked against the range of the type's
 * first item.
 */
#include "render/quality/quality/quality_mgr.h"

#include <algorithm>
#include <cctype>

#include "base/text/format.h"
#include "render/quality/quality/quality_def.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/system/preferences.h"

namespace velk::Quarv::Quality {

// Loading and saving both go through here, so values are read from the same store they were
// written to, whether the manager's own or the global one.
Preferences& QualityMgr::Store() {
    return preferences ? *preferences : Preferences::Global();
}

QualityMgr::QualityMgr() {
    m_PipelineAsset = RenderPipelineAsset::current;
    m_SystemMemorySize = SystemInfo::SystemMemorySize();
    m_GraphicsMemorySize = SystemInfo::graphicsMemorySize;
    m_SupportsAstc = SystemInfo::supportsAstc8x8;
    m_SupportsAstcHdr = SystemInfo::supportsAstcHdr8x8;
    m_GraphicsDeviceType = SystemInfo::graphicsDeviceType;
    m_DirectGraphicAPI = m_GraphicsDeviceType == GraphicsDeviceType::Metal ||
                         m_GraphicsDeviceType == GraphicsDeviceType::Direct3D12 ||
                         m_GraphicsDeviceType == GraphicsDeviceType::Vulkan;
    // Must follow the assignment of m_SystemMemorySize, which CheckMemoryLevel compares with the
    // thresholds.
    m_MemoryLevel = CheckMemoryLevel(QualityDef::s_DefaultMemoryLevels[static_cast<int>(QualityPlatform::Android)]);
    std::string processor = SystemInfo::processorType;
    std::ranges::transform(processor, processor.begin(), [](unsigned char c) { return std::tolower(c); });
    // Both signs are required: a vendor ID of 0 and an x86 processor name, which is lowercased
    // above so that the search ignores case.
    m_IsEmulator = SystemInfo::graphicsDeviceVendorID == 0 && processor.find("x86") != std::string::npos;
}

// A null list changes nothing, not even with reset. Without reset the new items are appended and
// their indices continue from the current count; with it the old items are destroyed, so pointers
// from Item must not be kept across the call.
void QualityMgr::InitItems(const std::vector<ItemDesc>* itemDescs, bool reset) {
    if (!itemDescs)
        return;
    if (reset)
        m_QualityItems.clear();
    for (const ItemDesc& desc : *itemDescs) {
        std::unique_ptr<QualityItemBase> item = desc.dCreateItem ? desc.dCreateItem(*this) : nullptr;
        if (item)
            item->InitData(desc.defaultDatas);
        // A slot is added even when there is no factory or it returned null, so later items keep
        // the index their position in the list gives them.
        m_QualityItems.push_back(std::move(item));
    }
}

void QualityMgr::InitItemTypes(std::vector<ItemTypeDesc> itemTypeDescs) {
    m_ItemTypeDescs = std::move(itemTypeDescs);
}

QualityItemBase* QualityMgr::Item(int item) const {
    return item >= 0 && item < ItemCount() ? m_QualityItems[static_cast<std::size_t>(item)].get() : nullptr;
}

const ItemTypeDesc* QualityMgr::TypeDesc(int itemType) const {
    return itemType >= 0 && itemType < ItemTypeCount() ? &m_ItemTypeDescs[static_cast<std::size_t>(itemType)] : nullptr;
}

// Gives -1 both for a missing item and for one that has not applied a quality yet.
int QualityMgr::GetItemQuality(int item) const {
    const QualityItemBase* found = Item(item);
    return found ? found->Quality() : -1;
}

bool QualityMgr::SetItemQuality(int item, int quality, bool force, bool bOpen) {
    QualityItemBase* found = Item(item);
    // Negative means no quality and is refused here, since the item's clamp would otherwise turn
    // it into the lowest row.
    if (quality < 0 || !found || !found->SetQualityAndCheckChange(quality, force, bOpen))
        return false;
    OnItemQualityChanged(item, quality);
    return true;
}

int QualityMgr::GetItemQualityStart(int item) const {
    const QualityItemBase* found = Item(item);
    return found ? found->QualityStart() : 0;
}

// A missing item gives 0, while an item that never received a table gives its initial -1; test for
// a positive count, not for a nonzero one.
int QualityMgr::GetItemQualityCount(int item) const {
    const QualityItemBase* found = Item(item);
    return found ? found->QualityCount() : 0;
}

// The first item stands for the whole type here and in the two range getters below. Other items of
// the type can differ, for instance when they were closed or have a shorter table.
int QualityMgr::GetItemTypeQuality(int itemType) const {
    const ItemTypeDesc* type = TypeDesc(itemType);
    return type && !type->items.empty() ? GetItemQuality(type->items[0]) : -1;
}

int QualityMgr::GetItemTypeQualityStart(int itemType) const {
    const ItemTypeDesc* type = TypeDesc(itemType);
    return type && !type->items.empty() ? GetItemQualityStart(type->items[0]) : 0;
}

int QualityMgr::GetItemTypeQualityCount(int itemType) const {
    const ItemTypeDesc* type = TypeDesc(itemType);
    return type && !type->items.empty() ? GetItemQualityCount(type->items[0]) : 0;
}

void QualityMgr::SetItemTypeQuality(int itemType, int quality, bool force, const std::vector<bool>* bOpens) {
    const ItemTypeDesc* type = TypeDesc(itemType);
    if (quality < 0 || !type || type->items.empty())
        return;
    // A flag list shorter than the type's items opens them all.
    const bool flagged = bOpens && bOpens->size() >= type->items.size();
    bool changed = false;
    for (std::size_t i = 0; i < type->items.size(); ++i) {
        const bool open = flagged ? (*bOpens)[i] : true;
        // The call runs for each item whatever changed before it; rewriting this with a
        // short-circuiting || would stop after the first change.
        changed |= SetItemQuality(type->items[i], quality, force, open);
    }
    if (changed)
        OnItemTypeQualityChanged(itemType, quality);
}

void QualityMgr::LoadItemTypeQuality(int itemType) {
    const ItemTypeDesc* type = TypeDesc(itemType);
    if (!type)
        return;
    // Gives -1 when the type has no data name or nothing is stored, and the type then stays as it
    // is.
    const int stored = LoadQualityData(type->dataName);
    if (stored < 0)
        return;
    const int start = GetItemTypeQualityStart(itemType);
    const int count = GetItemTypeQualityCount(itemType);
    // Start 0 and count 5 accept 0 to 4. With a count of 0 or -1 no value passes, so loading
    // before the first item has its table ends in the error below.
    if (stored < start || stored >= start + count) {
        Log::Error(Format("Stored quality {0} of \"{1}\" is outside {2}..{3}; it is not applied.", stored,
                          type->dataName, start, start + count - 1));
        return;
    }
    SetItemTypeQuality(itemType, stored, false);
}

void QualityMgr::LoadAllItemTypesQuality() {
    for (int type = 0; type < ItemTypeCount(); ++type)
        LoadItemTypeQuality(type);
}

bool QualityMgr::HasItemTypeDefaultQuality(int itemType) const {
    const ItemTypeDesc* type = TypeDesc(itemType);
    return type && type->defaultQualitys.has_value();
}

bool QualityMgr::SetQualityImpl(int level, bool force, const std::vector<bool>*) {
    if (level < 0 || level >= QualityDef::DefaultQualityCount)
        return false;
    for (int type = 0; type < ItemTypeCount(); ++type) {
        const ItemTypeDesc& desc = m_ItemTypeDescs[static_cast<std::size_t>(type)];
        if (!desc.defaultQualitys)
            continue;
        // A short row has no entry for the level: the type stays as it is.
        const std::vector<int>& row = *desc.defaultQualitys;
        // For level 3 the row {0, 1, 2, 2, 4} gives quality 2. A negative entry has the same
        // effect as a missing one: the type is skipped.
        const int quality = static_cast<std::size_t>(level) < row.size() ? row[static_cast<std::size_t>(level)] : -1;
        if (quality >= 0)
            SetItemTypeQuality(type, quality, force);
    }
    // True means that the level was valid, not that a setting changed.
    return true;
}

// Refuses during the first 3 seconds after the last stamp and allows after 10. In between it waits
// for texture streaming: at 5 seconds one texture still loading gives false, and none pending or
// loading gives true.
bool QualityMgr::CheckCanSwitchQuality() const {
    const float elapsed = Time::RealTime() - m_QualitySwitchStayTime;
    if (elapsed > 10)
        return true;
    if (elapsed < 3)
        return false;
    return QualitySettings::streamingTexturePendingLoadCount == 0 && QualitySettings::streamingTextureLoadingCount == 0;
}

void QualityMgr::ResetSwitchQualityTime() {
    m_QualitySwitchStayTime = Time::RealTime();
}

// Returns the index of the first threshold the system memory reaches, so the list has to run from
// high to low and a higher level means less memory. With {6000, 4000, 3000}, 5000 gives 1 and 2000
// gives 3, the list size. No list gives 0, which triggers none of the low-memory reductions in the
// items.
int QualityMgr::CheckMemoryLevel(const std::vector<int>* levelMemory) const {
    if (!levelMemory || levelMemory->empty())
        return 0;
    for (std::size_t i = 0; i < levelMemory->size(); ++i)
        if (m_SystemMemorySize >= (*levelMemory)[i])
            return static_cast<int>(i);
    return static_cast<int>(levelMemory->size());
}

void QualityMgr::OnItemQualityChanged(int, int) {}

void QualityMgr::OnItemTypeQualityChanged(int itemType, int quality) {
    // Types without a data name apply their quality but are not remembered.
    if (const ItemTypeDesc* type = TypeDesc(itemType); type && !type->dataName.empty())
        SaveQualityData(type->dataName, quality);
}

void QualityMgr::SaveQualityData(const std::string& name, int quality) {
    if (!name.empty())
        Store().SetInt(name, quality);
}

int QualityMgr::LoadQualityData(const std::string& name) {
    return name.empty() ? -1 : Store().GetInt(name, -1);
}

}  // namespace velk::Quarv::Quality
