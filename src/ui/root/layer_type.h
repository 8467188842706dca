#pragma once

namespace velk::ZoGUI {

/// The layer that a window belongs to; higher ones are in front.
enum class LayerType {
    Default = 0,
    BaseLayer = 1000,
    FixedLayer = 2000,
    POPLayer = 6000,
    POP2Layer = 8000,
    MessageLayer = 10000,
    TipLayer = 20000,
    TipLayer_1000 = 21000,
    TipLayer_2000 = 22000,
    TipLayer_3000 = 23000,
    TipLayer_Mutex = 24000,
    TipLayer_5000 = 25000,
    GuideLayer = 30000,
    Tip2Layer = 31000,
    NetLayer = 32000,
    TimelineLayer = 32001,
};

/// Why a layer is hidden.
enum class EHideLayer { Timeline, Guide, NPCChat, ScreenCut, Loading };

}  // namespace velk::ZoGUI
