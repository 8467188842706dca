/*
 * Defines the default quality tables for each platform and the rows that give a setting's quality
 * for the overall levels 0..4. Outer arrays run PC, Android, iOS, and within a table row 0 is the
 * most demanding. The tables are built in the order written, but the common item list is built
 * from the Android ones on its first call, which must come after they exist. SetItemData puts a
 * table into a caller's own list and takes the creator at the same index of the common one.
 */
#include "render/quality/quality/quality_def.h"

#include <algorithm>

namespace velk::Quarv::Quality {

namespace {

using Shadow = QDataShadow::Type;

// Android and iOS each get a copy of `mobile`, so it cannot be moved from as `pc` is. Callers name
// T because nested braces do not let it be deduced.
template <class T>
QualityDef::PlatformTables<T> Mobile(std::vector<T> pc, std::vector<T> mobile) {
    return {std::move(pc), mobile, mobile};
}

template <class T>
QualityDef::PlatformTables<T> Same(const std::vector<T>& rows) {
    return {rows, rows, rows};
}

}  // namespace

const QualityDef::LevelRow QualityDef::s_DefaultQulityItemPlatformCommon{0, 1, 2, 3, 4};
// Starts at 1, so no level picks quality 0, and levels 1 and 2 share quality 2.
const QualityDef::LevelRow QualityDef::s_DefaultQulityItemPlatformCommon2{1, 2, 2, 3, 4};
// Taken as rows of the frame-rate table, level 0 gives 120 on PC and 60 on mobile, and levels 1 to
// 4 give 60 and 30.
const QualityDef::LevelRow QualityDef::s_DefaultQulityFrameRateCommon{0, 2, 2, 2, 2};
const QualityDef::LevelRow QualityDef::s_DefaultQulityAntiAliasingPC{0, 1, 1, 2, 3};
// Row 2 of the mobile table holds 1 and is its last row, so a larger entry here would point past
// the end.
const QualityDef::LevelRow QualityDef::s_DefaultQulityAntiAliasingMobile{2, 2, 2, 2, 2};
// Made from the rows above, which come first in this file and so exist first.
const QualityDef::PlatformRows QualityDef::s_DefaultQulityItemCommon{
    s_DefaultQulityItemPlatformCommon, s_DefaultQulityItemPlatformCommon, s_DefaultQulityItemPlatformCommon};
const QualityDef::PlatformRows QualityDef::s_DefaultQulityItemCommon2{
    s_DefaultQulityItemPlatformCommon, s_DefaultQulityItemPlatformCommon2, s_DefaultQulityItemPlatformCommon2};
const QualityDef::PlatformRows QualityDef::s_DefaultQulityFrameRate{
    s_DefaultQulityFrameRateCommon, s_DefaultQulityFrameRateCommon, s_DefaultQulityFrameRateCommon};
const QualityDef::PlatformRows QualityDef::s_DefaultQulityAntiAliasing{
    s_DefaultQulityAntiAliasingPC, s_DefaultQulityAntiAliasingMobile, s_DefaultQulityAntiAliasingMobile};
// This name and those below are references, so an edit to a shared row changes each setting bound
// to it. A setting with values of its own needs a separate PlatformRows.
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityResolution = s_DefaultQulityItemCommon;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityTexture = s_DefaultQulityItemCommon;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityAnisotropic = s_DefaultQulityItemCommon;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityRenderQuality = s_DefaultQulityItemCommon;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityPostEffect = s_DefaultQulityItemCommon;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityScene = s_DefaultQulityItemCommon2;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityShadow = s_DefaultQulityItemCommon2;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityEffectSelf = s_DefaultQulityItemCommon2;
const QualityDef::PlatformRows& QualityDef::s_DefaultQulityEffectOthers = s_DefaultQulityItemCommon2;

const std::vector<int> QualityDef::s_DefaultMemoryLevelsAndroid{5500, 3500};
const std::vector<int> QualityDef::s_DefaultMemoryLevelsIOS{3500, 2500};
// PC has no memory levels and holds null, so readers must test the pointer before using it.
const std::array<const std::vector<int>*, QualityDef::PlatformCount> QualityDef::s_DefaultMemoryLevels{
    nullptr, &s_DefaultMemoryLevelsAndroid, &s_DefaultMemoryLevelsIOS};

const QualityDef::PlatformTables<int> QualityDef::s_DefaultDatasFrameRate =
    Mobile<int>({120, 90, 60, 30}, {60, 45, 30, 25});
// Each row has width and height, then the same for the UI. PC row 1 caps rendering at 2880 x 1440
// and leaves the UI uncapped; where both are capped, the UI cap is the larger.
const QualityDef::PlatformTables<QDataResolution> QualityDef::s_DefaultDatasResolution = Mobile<QDataResolution>(
    {{0, 0, 0, 0}, {2880, 1440, 0, 0}, {2160, 1080, 2400, 1200}, {1664, 832, 1920, 960}, {1280, 640, 1600, 800}},
    {{2160, 1080, 2560, 1280},
     {1800, 900, 2160, 1080},
     {1536, 768, 1920, 960},
     {1280, 640, 1600, 800},
     {960, 480, 1280, 640}});
const QualityDef::PlatformTables<QDataTexture> QualityDef::s_DefaultDatasTexture =
    Mobile<QDataTexture>({{0, 0, 2000, 0}, {0, 0, 600, 2}, {0, 0, 400, 2}, {1, 0, 250, 2}, {1, 1, 150, 3}},
                         {{0, 0, 350, 2}, {0, 0, 250, 2}, {0, 0, 180, 2}, {1, 1, 135, 2}, {1, 2, 110, 3}});
const QualityDef::PlatformTables<QDataScene> QualityDef::s_DefaultDatasScene = Mobile<QDataScene>(
    {{0, 0, 3.0f, true}, {0, 5, 2.4f, true}, {0, 10, 2.0f, true}, {1, 15, 1.6f, true}, {1, 20, 1.2f, false}},
    {{0, 10, 2.4f, true}, {0, 15, 2.0f, true}, {1, 25, 1.6f, true}, {1, 30, 1.3f, true}, {2, 35, 1.0f, false}});
const QualityDef::PlatformTables<QDataRenderQuality> QualityDef::s_DefaultDatasRenderQuality =
    Same<QDataRenderQuality>({{500}, {500}, {400}, {300}, {100}});
// PC rows 0 and 1 differ only in the exhibition resolution. The last two mobile rows drop ordinary
// shadows but keep exhibition ones, at 6 metres and 256 texels.
const QualityDef::PlatformTables<QDataShadow> QualityDef::s_DefaultDatasShadow =
    Mobile<QDataShadow>({{Shadow::Cascade4, 240, 4096, Shadow::Cascade2, 10, 4096},
                         {Shadow::Cascade4, 240, 4096, Shadow::Cascade2, 10, 2048},
                         {Shadow::Cascade4, 120, 2048, Shadow::Cascade2, 10, 2048},
                         {Shadow::Cascade4, 60, 1024, Shadow::Cascade2, 10, 1024},
                         {Shadow::Cascade4, 30, 512, Shadow::Cascade2, 10, 1024}},
                        {{Shadow::Cascade4, 120, 2048, Shadow::Cascade2, 6, 1024},
                         {Shadow::Cascade4, 60, 1024, Shadow::Cascade2, 6, 512},
                         {Shadow::Cascade4, 30, 512, Shadow::Cascade2, 6, 256},
                         {Shadow::None, 0, 0, Shadow::Cascade2, 6, 256},
                         {Shadow::None, 0, 0, Shadow::Cascade2, 6, 256}});
const QualityDef::PlatformTables<QDataPostEffect> QualityDef::s_DefaultDatasPostEffect =
    Same<QDataPostEffect>({{true, true, 2}, {true, true, 2}, {true, true, 1}, {true, true, 0}, {false, false, 0}});
const QualityDef::PlatformTables<int> QualityDef::s_DefaultDatasAntiAliasing = Mobile<int>({8, 4, 2, 1}, {4, 2, 1});
const QualityDef::PlatformTables<int> QualityDef::s_DefaultDatasAnisotropic =
    Mobile<int>({16, 8, 6, 4, 2}, {6, 4, 3, 2, 1});
const QualityDef::PlatformTables<QDataEffect> QualityDef::s_DefaultDatasEffectSelf =
    Same<QDataEffect>({{0, 5, 2.4f}, {0, 10, 2.0f}, {0, 20, 1.6f}, {1, 25, 1.3f}, {2, 30, 1.0f}});
const QualityDef::PlatformTables<QDataEffect> QualityDef::s_DefaultDatasEffectOthers =
    Same<QDataEffect>({{0, 15, 2.0f}, {1, 20, 1.7f}, {1, 25, 1.4f}, {2, 30, 1.1f}, {2, 35, 0.8f}});

// Position matters: SetItemData looks up creators by index, so an entry inserted in the middle
// shifts the ones after it.
const std::vector<ItemDesc>& QualityDef::s_CommonItemDescs() {
    constexpr int A = static_cast<int>(QualityPlatform::Android);
    static const std::vector<ItemDesc> descs{
        {s_DefaultDatasFrameRate[A], &CreateItemImpl<QIFrameRate>},
        {s_DefaultDatasResolution[A], &CreateItemImpl<QIResolution>},
        {s_DefaultDatasTexture[A], &CreateItemImpl<QITexture>},
        {s_DefaultDatasScene[A], &CreateItemImpl<QIScene>},
        {s_DefaultDatasRenderQuality[A], &CreateItemImpl<QIRenderQuality>},
        {s_DefaultDatasShadow[A], &CreateItemImpl<QIShadow>},
        {s_DefaultDatasPostEffect[A], &CreateItemImpl<QIPostEffect>},
        {s_DefaultDatasAntiAliasing[A], &CreateItemImpl<QIAntiAliasing>},
        {s_DefaultDatasAnisotropic[A], &CreateItemImpl<QIAnisotropic>},
        {s_DefaultDatasEffectSelf[A], &QIEffect::CreateItemSelf},
        {s_DefaultDatasEffectOthers[A], &QIEffect::CreateItemOthers},
    };
    return descs;
}

// An empty list grows to full size, its other entries staying without table or creator until set.
// A list that has entries but too few is refused unchanged. The row type inside `data` is not
// checked here.
bool QualityDef::SetItemData(std::vector<ItemDesc>& itemDescs, int item, Value data) {
    constexpr int COUNT = static_cast<int>(QualityItemCommon::Count);
    if (item < 0 || item >= COUNT)
        return false;
    if (itemDescs.empty())
        itemDescs.resize(COUNT);
    else if (static_cast<int>(itemDescs.size()) < COUNT)
        return false;
    ItemDesc& desc = itemDescs[static_cast<std::size_t>(item)];
    desc.defaultDatas = std::move(data);
    desc.dCreateItem = s_CommonItemDescs()[static_cast<std::size_t>(item)].dCreateItem;
    return true;
}

// Turns any number into a usable platform index: -1 becomes 0, which is PC, and one past the end
// becomes the last platform.
int QualityDef::GetSafePlatform(int platform) {
    return std::clamp(platform, 0, PlatformCount - 1);
}

}  // namespace velk::Quarv::Quality
