#pragma once

#include "runtime/scene/component.h"

namespace velk {

class Canvas;
class SortingGroup;

/// How a window hands depths to its elements. A depth is a sorting order: the window's base depth plus the element's
/// index in it. `sortingLayer` is always a sorting layer's id.
class UIDepthBase : public Component {
public:
    virtual void SetDepth(int /*index*/, int /*baseDepth*/, int /*sortingLayer*/) {}
    virtual void SetDepth(int /*index*/, int /*sortingLayer*/) {}
    virtual void SetDepth(int /*sortingLayer*/) {}
    /// For an element laid out under a parent at `baseParentDepth` which is now at `curParentDepth`.
    virtual void SetDepthAutoFix(int /*sortingLayer*/, int /*baseParentDepth*/, int /*curParentDepth*/) {}
};

/// Applies a depth to its object's nested canvas or sorting group. Every setter applies it at once.
class UIDepth final : public UIDepthBase {
public:
    /// Finds or adds the canvas or the sorting group, once.
    void Init();
    void RefreshDepth();
    /// With `autoFix`, an element that its parent has overtaken moves up as far as the parent did.
    int GetDepth() const;

    void SetDepth(int index, int baseDepth, int layer) override;
    void SetDepth(int index, int layer) override { SetDepth(index, m_BaseDepth, layer); }
    void SetDepth(int layer) override { SetDepth(order, layer); }
    void SetDepthAutoFix(int layer, int baseParent, int curParent) override;

    void InitDepth(int index, int baseDepth, int layer) { SetDepth(index, baseDepth, layer); }
    void InitDepth(int index, int layer) { SetDepth(index, layer); }
    void InitDepth(int layer) { SetDepth(layer); }
    void InitDepthAutoFix(int index, int baseDepth, int layer, int baseParent, int curParent, bool fix);
    void ResetSort(int baseDepth) { SetDepth(order, baseDepth, sortingLayer); }
    void ResetDepth(int index) { SetDepth(index, sortingLayer); }

    /// For hot-update code, like `isUpdateSortLayerId`.
    int sortLayer = 0;
    /// Whether it sorts through a canvas instead of a sorting group.
    bool isUI = false;
    bool isUpdateSortLayerId = false;
    /// Its index in the window.
    int order = 0;
    int sortingLayer = 0;

private:
    void OnStart() override { Init(); }

    int m_BaseDepth = 0;
    bool m_Init = false;
    Ref<Canvas> uiCanvas;
    Ref<SortingGroup> sortingGroup;
    bool autoFix = false;
    int baseParentDepth = 0;
    int curParentDepth = 0;
};

}  // namespace velk
