#pragma once

#include "runtime/ui/canvas/ui_rect.h"

namespace velk {

class FoldPageCtrol;

/// One page of a `FoldPageCtrol`. It hangs by its right edge; pages of even and odd index fold opposite ways.
class FoldPageItem final : public UiComponent {
public:
    /// `index` is its place from the strip's right end, negative while it is folded away there. It can travel `max`
    /// pages to the left.
    void Init(int index, int max, const Ref<FoldPageCtrol>& pageCtrol);
    /// Travels by `x` and hangs from `pos`.
    void UpdatePos(float x, Vector3 pos);
    /// Flat, where it stands when nothing has been dragged.
    void InitPos();
    /// These two turn an even and an odd page as far as it has travelled, and set `Pos`.
    void D_Delta();
    void S_Delta();

    /// The depths of the first and the second fold.
    float _z1() const;
    float _z2() const;

    /// Where the next page hangs.
    Vector3 Pos;
    Ref<UiRect> Widget;

private:
    void OnAttached() override;
    void OnCreate() override { Measure(); }

    void Measure();
    bool IsOdd() const { return _index % 2 != 0; }
    void Turn(float degrees) { Widget->SetLocalEulerAngles({0, degrees, 0}); }
    /// Turns it so that its free edge lies `depth` further in z, and gives the width that it then covers.
    float Tilt(float depth);
    void LieFlat();

    Ref<FoldPageCtrol> _pageCtrol;
    int _index = 0;
    float _width = 0;
    /// Its distance from the strip's right end, were nothing folded, and the limits of that.
    float _vx = 0;
    float _min = 0;
    float _max = 0;
};

}  // namespace velk
