#pragma once

#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// On the water-ripple object "WaterWaveCtrl.prefab": the transform that the ripples follow. So far only that field;
/// the ripples themselves come with the water-object waves.
class WaterObjWaveCtrl final : public Component {
public:
    Ref<Transform> m_TargetObj;

    static void Describe(TypeBuilder<WaterObjWaveCtrl>& type);
};

}  // namespace velk::ZoEngine
