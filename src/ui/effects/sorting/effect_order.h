#pragma once

#include <vector>

#include "runtime/scene/component.h"

// For effects that are placed directly in a window's template.
namespace velk {

class Canvas;
class Renderer;

/// Holds the renderers that are below it in its first frame at one sorting order, on the default sorting layer.
class UIEffectRenderqueue final : public Component {
public:
    int RenderSortQueue = 0;

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<Ref<Renderer>> m_effectRenders;
};

/// Notes its canvas's sorting order for hot-update code, whenever it is enabled.
class UIEffectCanvas final : public Component {
public:
    void InitCustomSortOrder();

    int CustomSortOrder = 0;

private:
    void OnEnable() override { InitCustomSortOrder(); }
};

/// Keeps its object's canvas, which it adds if need be, at a fixed distance in order from the root canvas.
class UIEffectRelativeCanvas final : public Component {
public:
    int CanvasOrderRelativeRoot = 0;
    Ref<Canvas> CurrentCanvas;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Canvas> m_rootCanvas;
};

}  // namespace velk
