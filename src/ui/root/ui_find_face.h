#pragma once

#include <vector>

#include "runtime/scene/scene_object.h"

namespace velk::ZoGUI {

/// A window in which the tutorial can find its targets.
class IUIFindFace {
public:
    virtual ~IUIFindFace() = default;

    virtual Ref<SceneObject> FindUIGO(const std::vector<int>& param) = 0;
    virtual void GuideShow(int sn) = 0;
};

}  // namespace velk::ZoGUI
