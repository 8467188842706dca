#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/quality/quality/quality_items.h"
#include "runtime/scene/ref.h"
#include "runtime/system/system_info.h"

namespace velk {
class Preferences;
class RenderPipelineAsset;
}  // namespace velk

namespace velk::Quarv::Quality {

/// Measures the device once, keeps the items and the item types, applies qualities and levels and keeps each item
/// type's quality in the preference store. Main thread only.
class QualityMgr {
public:
    /// Where qualities are stored: the global store unless a test puts another here.
    static inline Preferences* preferences = nullptr;
    static Preferences& Store();

    /// Measures the device; no items yet.
    QualityMgr();
    virtual ~QualityMgr() = default;
    QualityMgr(const QualityMgr&) = delete;
    QualityMgr& operator=(const QualityMgr&) = delete;

    /// Appends an item per descriptor (an empty slot for one without a factory); with `reset` the list is cleared
    /// first.
    void InitItems(const std::vector<ItemDesc>* itemDescs, bool reset);
    void InitItemTypes(std::vector<ItemTypeDesc> itemTypeDescs);

    int GetItemQuality(int item) const;
    bool SetItemQuality(int item, int quality, bool force, bool bOpen);
    int GetItemQualityStart(int item) const;
    int GetItemQualityCount(int item) const;
    int GetItemTypeQuality(int itemType) const;
    int GetItemTypeQualityStart(int itemType) const;
    int GetItemTypeQualityCount(int itemType) const;
    /// Every item of the type gets `quality` (kept in its own range); `bOpens[i]` closes item i when false.
    void SetItemTypeQuality(int itemType, int quality, bool force, const std::vector<bool>* bOpens = nullptr);
    /// A stored value outside the type's range is refused with an error.
    void LoadItemTypeQuality(int itemType);
    void LoadAllItemTypesQuality();
    bool HasItemTypeDefaultQuality(int itemType) const;
    /// Applies level 0..4 by every item type's level default; false for another level.
    bool SetQualityImpl(int level, bool force, const std::vector<bool>* bOpens = nullptr);

    bool CheckCanSwitchQuality() const;
    void ResetSwitchQualityTime();
    int CheckMemoryLevel(const std::vector<int>* levelMemory) const;

    virtual void OnItemQualityChanged(int itemIndex, int quality);
    virtual void OnItemTypeQualityChanged(int itemType, int quality);
    virtual void SaveQualityData(const std::string& name, int quality);
    virtual int LoadQualityData(const std::string& name);

    const Ref<RenderPipelineAsset>& PipelineAsset() const { return m_PipelineAsset; }
    bool SupportsAstc() const { return m_SupportsAstc; }
    int MemoryLevel() const { return m_MemoryLevel; }
    bool IsEmulator() const { return m_IsEmulator; }
    static QualityPlatform CurPlatform() { return QualityPlatform::Android; }
    int ItemCount() const { return static_cast<int>(m_QualityItems.size()); }
    /// Null for an empty slot or an index outside the list.
    QualityItemBase* Item(int item) const;
    int ItemTypeCount() const { return static_cast<int>(m_ItemTypeDescs.size()); }

    Ref<RenderPipelineAsset> m_PipelineAsset;
    int m_SystemMemorySize = 0;
    int m_GraphicsMemorySize = 0;
    bool m_SupportsAstc = false;
    bool m_SupportsAstcHdr = false;
    GraphicsDeviceType m_GraphicsDeviceType = GraphicsDeviceType::Null;
    bool m_DirectGraphicAPI = false;
    int m_MemoryLevel = 0;
    bool m_IsEmulator = false;
    float m_QualitySwitchStayTime = 0;
    std::vector<ItemTypeDesc> m_ItemTypeDescs;
    std::vector<std::unique_ptr<QualityItemBase>> m_QualityItems;

private:
    const ItemTypeDesc* TypeDesc(int itemType) const;
};

}  // namespace velk::Quarv::Quality
