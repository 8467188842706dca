/*
 * Turns a quality index into engine settings. InitData installs an item's rows or limits,
 * SetQuality clamps a request to that range and drops it when nothing would change, and the type's
 * SetQualityImpl looks up the row and writes it to global settings, the pipeline asset or a
 * manager. The applied index is stored at the end, so a closed item that returns early keeps its
 * old index and SetQualityAndCheckChange reports no change. InitData has to come first, because
 * the initial count of -1 blocks requests.
 */
#include "render/quality/quality/quality_items.h"

#include <algorithm>

#include "base/reflection/type_of.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "render/environment/grass/instancing_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "render/quality/quality/quality_mgr.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/scene/time.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"

namespace velk::Quarv::Quality {

// The header only declares the primary template, so a row type used by InitData needs its own
// specialisation here, placed before the explicit instantiations that use it.
template <>
std::string_view RowTypeName<int>() {
    return "Int32";
}
template <>
std::string_view RowTypeName<SkinWeights>() {
    return "SkinWeights";
}
#define VELK_ROW_NAME(T)                \
    template <>                         \
    std::string_view RowTypeName<T>() { \
        return #T;                      \
    }
VELK_ROW_NAME(QDataResolution)
VELK_ROW_NAME(QDataTexture)
VELK_ROW_NAME(QDataScene)
VELK_ROW_NAME(QDataRenderQuality)
VELK_ROW_NAME(QDataShadow)
VELK_ROW_NAME(QDataPostEffect)
VELK_ROW_NAME(QDataEffect)
VELK_ROW_NAME(QDataGrass)
#undef VELK_ROW_NAME

namespace {

// Returns void so that InitData can log and leave in one return statement; the item then keeps the
// rows and range it had.
void DataError(std::string_view item, std::string_view row, const std::string& what) {
    Log::Error("Quality Data error: " + std::string(item) + ", " + std::string(row) + ", " + what);
}

// Null without a manager or an asset. Callers then skip the pipeline fields but still record the
// quality as applied.
RenderPipelineAsset* Pipeline(const QualityMgr* mgr) {
    return mgr ? mgr->PipelineAsset().Get() : nullptr;
}

}  // namespace

void QualityItemBase::SetQualityImpl(int quality, bool, bool) {
    m_Quality = quality;
}

void QualityItemBase::SetQuality(int quality, bool force, bool bOpen) {
    // An empty table has no index to keep a request in.
    if (m_QualityCount <= 0)
        return;
    // With start 0 and count 5, a request for 9 becomes 4 and one for -3 becomes 0. The comparison
    // below uses the clamped value, so asking for 9 twice applies row 4 once unless forced.
    const int clamped = std::clamp(quality, m_QualityStart, m_QualityStart + m_QualityCount - 1);
    if (force || clamped != m_Quality)
        SetQualityImpl(clamped, force, bOpen);
}

// Compares stored indices, not settings: a forced call that applies the same index again writes
// the settings but returns false, so the manager does not treat it as a change.
bool QualityItemBase::SetQualityAndCheckChange(int quality, bool force, bool bOpen) {
    const int before = m_Quality;
    SetQuality(quality, force, bOpen);
    return m_Quality != before;
}

bool QualityItemBase::IsClosed(bool bOpen, std::string_view warning) const {
    if (!bOpen)
        Log::Warning(std::string(warning));
    return !bOpen;
}

// Empty data is accepted silently as no table, while a wrong row type or a table without rows is
// logged; in these cases the earlier state stays. On success the rows are copied, so the caller's
// data need not outlive the item. No row is applied here: m_Quality keeps its value until
// SetQuality runs.
template <class T>
void QualityItemCommonData<T>::InitData(const Value& data) {
    if (data.IsEmpty())
        return;
    const std::vector<T>* rows = data.Peek<std::vector<T>>();
    if (!rows)
        return DataError(TypeName(), RowTypeName<T>(), data.TypeName());
    if (rows->empty())
        return DataError(TypeName(), RowTypeName<T>(), "an empty table");
    m_Datas = *rows;
    m_QualityStart = 0;
    m_QualityCount = static_cast<int>(m_Datas.size());
}

// The body of InitData is visible only in this file, so a new row type must be added to this list
// or its item will not link.
template class QualityItemCommonData<int>;
template class QualityItemCommonData<SkinWeights>;
template class QualityItemCommonData<QDataResolution>;
template class QualityItemCommonData<QDataTexture>;
template class QualityItemCommonData<QDataScene>;
template class QualityItemCommonData<QDataRenderQuality>;
template class QualityItemCommonData<QDataShadow>;
template class QualityItemCommonData<QDataPostEffect>;
template class QualityItemCommonData<QDataEffect>;
template class QualityItemCommonData<QDataGrass>;

void QIFrameRate::SetQualityImpl(int quality, bool, bool) {
    // The row is the frame rate itself and is written unchanged; unlike the other items here, this
    // one does not look at bOpen.
    Application::TargetFrameRate = Row(quality);
    m_Quality = quality;
}

void QIResolution::Init(QualityMgr& mgr) {
    QualityItemCommonData::Init(mgr);
    // Records the screen size at creation. The scales below are computed from the current Screen
    // size, not from these two fields.
    m_OriginalWidth = Screen::Width;
    m_OriginalHeight = Screen::Height;
}

float QIResolution::CalculateResolutionScale(int w, int h, int maxW, int maxH) {
    // The cap counts as exceeded as soon as one side is too large. Sizes below 1 are turned away
    // here as well, which keeps the divisions below free of zero.
    if ((h <= maxH && w <= maxW) || maxW < 1 || maxH < 1 || w < 1 || h < 1)
        return 1;
    // The larger ratio wins, so one side may stay above its cap: 2400x1080 with a cap of 1280x720
    // gives 0.533 and 0.667, hence 0.667, or about 1600x720. The casts prevent integer division,
    // which would make both ratios 0.
    const float s =
        std::max(static_cast<float>(maxW) / static_cast<float>(w), static_cast<float>(maxH) / static_cast<float>(h));
    // Small reductions are dropped: 1920x1080 with a cap of 1800x1000 gives 0.9375 and stays at
    // full size. A screen with just one side over its cap also gets 1, as the other ratio is at
    // least 1.
    return s < 0.9f ? s : 1;
}

void QIResolution::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIResolution 关闭！！！！"))
        return;
    const QDataResolution& row = Row(quality);
    if (RenderPipelineAsset* pipeline = Pipeline(m_Mgr)) {
        // Scene and interface have separate caps, so the interface can stay sharper than the
        // scene.
        pipeline->m_RenderScale = CalculateResolutionScale(Screen::Width, Screen::Height, row.maxWidth, row.maxHeight);
        pipeline->m_UIRenderScale =
            CalculateResolutionScale(Screen::Width, Screen::Height, row.maxWidthUI, row.maxHeightUI);
    }
    m_Quality = quality;
}

void QITexture::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QDataTexture 关闭！！！！"))
        return;
    const QDataTexture& row = Row(quality);
    int mip = std::clamp(row.maxMip, 0, 4);
    // Drops one more mip level at memory level 2 or above, or without ASTC support; both together
    // still add one. It comes after the clamp, so a row value of 4 can end as 5.
    if (m_Mgr && (m_Mgr->MemoryLevel() > 1 || !m_Mgr->SupportsAstc()))
        ++mip;
    const int reduction = std::clamp(row.streamingMaxMip, 0, 6);
    const float budget = std::clamp(row.streamingMemory, 50.0f, 2000.0f);
    QualitySettings::globalTextureMipmapLimit = mip;
    QualitySettings::streamingMipmapsMemoryBudget = budget;
    QualitySettings::streamingMipmapsMaxLevelReduction = reduction;
    // Streaming runs only if it may drop more levels than the global limit already does. It
    // compares with the raised mip: a row with maxMip 1 and streamingMaxMip 2 streams on a device
    // without the extra step, but with it 2 > 2 fails.
    QualitySettings::streamingMipmapsActive = reduction > mip;
    m_Quality = quality;
    if (m_Mgr)
        m_Mgr->m_QualitySwitchStayTime = Time::RealTime();
}

void QIScene::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QDataScene 关闭！！！！"))
        return;
    const QDataScene& row = Row(quality);
    // The clamped bias goes to both the global setting and the effect manager, so the two agree
    // even when the row is out of range.
    const float bias = std::clamp(row.lodBias, 0.1f, 8.0f);
    QualitySettings::lodBias = bias;
    if (EffectMgrBase* effects = EffectMgrBase::Instance())
        effects->SetQualityLodSettings(QualityType::Scene, row.effectLod, row.effectPriority, bias);
    StreamingLODMgr::Instance()->OnQualityEnableFading(row.fadeEnable);
    m_Quality = quality;
}

void QIRenderQuality::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QDataRenderQuality 关闭！！！！"))
        return;
    QualitySettings::globalMaximumShaderLOD = std::clamp(Row(quality).shaderLod, 1, 1000);
    m_Quality = quality;
}

void QIShadow::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIShadow 关闭！！！！"))
        return;
    const QDataShadow& row = Row(quality);
    const bool cascaded = row.type == QDataShadow::Type::Cascade2 || row.type == QDataShadow::Type::Cascade4;
    const int cascades = row.type == QDataShadow::Type::Cascade2 ? 2 : row.type == QDataShadow::Type::Cascade4 ? 4 : 1;
    // Main light shadows need a positive distance and a cascaded type, and below also a resolution
    // of at least 256. Other types still write a cascade count of 1 but turn these shadows off.
    const bool wanted = row.distance > 0 && cascaded;
    if (RenderPipelineAsset* pipeline = Pipeline(m_Mgr)) {
        pipeline->m_ShadowDistance = std::clamp(row.distance, 0.0f, 400.0f);
        pipeline->m_ShadowCascadeCount = cascades;
        pipeline->m_MainLightShadowsSupported = wanted && row.resolution >= 256;
        const int r = row.resolution;
        // Rounds down to a supported size: 1500 gives 1024. Below 256 the size is still written as
        // 256, but the line above has then switched the shadows off.
        pipeline->m_MainLightShadowmapResolution = static_cast<ShadowResolutionSetting>(r >= 4096   ? 4096
                                                                                        : r >= 2048 ? 2048
                                                                                        : r >= 1024 ? 1024
                                                                                        : r >= 512  ? 512
                                                                                                    : 256);
    }
    m_Quality = quality;
}

void QIPostEffect::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIPostEffect 关闭！！！！"))
        return;
    const QDataPostEffect& row = Row(quality);
    if (RenderPipelineAsset* pipeline = Pipeline(m_Mgr)) {
        pipeline->m_RequireOpaqueTexture = row.hasOpaque;
        pipeline->m_RequireDepthTexture = row.hasDepth;
    }
    // Static, so it is set even when there is no pipeline asset to receive the two flags.
    FastDepthOfField::quality = row.dof;
    m_Quality = quality;
}

void QIAntiAliasing::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIAntiAliasing 关闭！！！！"))
        return;
    const int r = Row(quality);
    // Rounds up to a valid sample count: 0 and 1 give 1, 2 gives 2, 3 and 4 give 4, and larger
    // values give 8.
    int samples = r < 2 ? 1 : r == 2 ? 2 : r <= 4 ? 4 : 8;
    // The device can overrule the row. Memory level 1 or above forces a single sample and is
    // tested first, so an emulator gets its fixed 4 samples only at level 0.
    if (m_Mgr && m_Mgr->MemoryLevel() > 0)
        samples = 1;
    else if (m_Mgr && m_Mgr->IsEmulator())
        samples = 4;
    if (RenderPipelineAsset* pipeline = Pipeline(m_Mgr))
        pipeline->m_MSAA = static_cast<MsaaQuality>(samples);
    m_Quality = quality;
}

void QIAnisotropic::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIAnisotropic 关闭！！！！"))
        return;
    int level = std::clamp(Row(quality), 1, 16);
    // Raises the level to at least 4 on an emulator, so filtering is never disabled there;
    // elsewhere a row of 1 or less turns it off.
    if (m_Mgr && m_Mgr->IsEmulator() && level <= 3)
        level = 4;
    QualitySettings::anisotropicFiltering = level > 1 ? AnisotropicFiltering::Enable : AnisotropicFiltering::Disable;
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, level);
    m_Quality = quality;
}

std::unique_ptr<QualityItemBase> QIEffect::CreateItemImpl(QualityMgr& mgr, int type) {
    auto item = std::make_unique<QIEffect>();
    // The type is set before Init; SetQualityImpl later casts it to the effect manager's group, so
    // it must be one of that enum's values.
    item->m_Qualitytype = type;
    item->Init(mgr);
    return item;
}

void QIEffect::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIEffect 关闭！！！！"))
        return;
    const QDataEffect& row = Row(quality);
    // An item made with type 1 writes the same Scene group as QIScene does.
    if (EffectMgrBase* effects = EffectMgrBase::Instance())
        effects->SetQualityLodSettings(static_cast<QualityType>(m_Qualitytype), row.lod, row.priority, row.lodBias);
    m_Quality = quality;
}

void QIGrass::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIGrass 关闭！！！！"))
        return;
    const QDataGrass& row = Row(quality);
    TerrainGrassRuntime::cullSize = row.cullSize;
    InstancingData::GRASS_QUALITY = row.lod;
    m_Quality = quality;
}

void QIEffectCount::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIEffectCount 关闭！！！！"))
        return;
    if (EffectMgrBase* effects = EffectMgrBase::Instance()) {
        // Both groups receive the full row value as their limit; it is not divided between them.
        effects->SetQualityLimitCount(QualityType::Self, Row(quality));
        effects->SetQualityLimitCount(QualityType::Others, Row(quality));
    }
    m_Quality = quality;
}

void QICommonCountLimit::InitData(const Value& data) {
    const std::vector<int>* limits = data.Peek<std::vector<int>>();
    // Unlike the table items, missing data is an error here, and a failed check leaves the earlier
    // limits in place.
    if (!limits || limits->size() < 2)
        return DataError(TypeName(), "Int32[2]", data.IsEmpty() ? "none" : data.TypeName());
    if ((*limits)[1] < (*limits)[0])
        return DataError(TypeName(), "Int32[2]", "max below min");
    m_QualityMin = (*limits)[0];
    m_QualityMax = (*limits)[1];
    // The limits become the index range, so SetQuality works without a table: {5, 20} gives start
    // 5 and count 16, and a request for 30 becomes 20.
    m_QualityStart = m_QualityMin;
    m_QualityCount = m_QualityMax - m_QualityMin + 1;
}

void QICommonCountLimit::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QICommonCountLimit 关闭！！！！"))
        return;
    // Writes no engine setting; the count is read back through Quality(). The second clamp covers
    // direct calls that bypass SetQuality.
    m_Quality = std::clamp(quality, m_QualityMin, m_QualityMax);
}

std::unique_ptr<QualityItemBase> QIActor::CreateItemImpl(QualityMgr& mgr, int type) {
    auto item = std::make_unique<QIActor>();
    item->m_Qualitytype = type;
    item->Init(mgr);
    return item;
}

void QIActor::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIActor 关闭！！！！"))
        return;
    const QDataEffect& row = Row(quality);
    if (ActorLODMgrMirvBase* actors = ActorLODMgrMirvBase::Instance()) {
        // Both type numbers get the same row, so a player item and an NPC item overwrite the same
        // settings.
        actors->SetQualityLodSettings(0, row.lod, row.priority, row.lodBias);
        actors->SetQualityLodSettings(1, row.lod, row.priority, row.lodBias);
    }
    // The manager's types exist only once it is set up; a limit written before would be lost.
    StreamingLODMgr& groups = *StreamingLODMgr::Instance();
    groups.CheckAndInit();
    groups.SetLodLimitMin(static_cast<int>(StreamingLodType::Actor), row.lod);
    m_Quality = quality;
}

void QIBonesBlend::SetQualityImpl(int quality, bool, bool bOpen) {
    if (IsClosed(bOpen, "测试Log:画质设置 QIBonesBlend 关闭！！！！"))
        return;
    // Only two results are possible: values below FourBones become TwoBones, so a one-bone row is
    // raised, and the rest are held at FourBones.
    QualitySettings::skinWeights = static_cast<int>(Row(quality)) < static_cast<int>(SkinWeights::FourBones)
                                       ? SkinWeights::TwoBones
                                       : SkinWeights::FourBones;
    m_Quality = quality;
}

}  // namespace velk::Quarv::Quality
