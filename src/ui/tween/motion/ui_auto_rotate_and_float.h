#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk::ZoEGame {

/// Spins its object about its own y axis and bobs it up and down, by so much a frame, however long that is.
class UI_AutoRotateAndFloat final : public Component {
public:
    /// Also puts the object back where it bobs from.
    void SetValue(float rotationSpeed, float radianSpeed, float amplitude);
    /// Puts the object back, and removes this component at once.
    void Destory();

    bool IsCanPlay = true;
    bool IsCanAutoRotate = true;
    /// The clockwise spin is always one degree a frame.
    bool IsClockWise = false;
    bool IsFloating = true;
    /// In degrees.
    float rotationSpeed = 1;
    float radianSpeed = 0.01f;
    float amplitude = 0.1f;

private:
    void OnCreate() override;
    void OnEnable() override { originV3 = {}; }
    void OnDisable() override { originV3 = {}; }
    void OnUpdate() override;

    void PutBack();

    /// In the world. Zero until the next step takes the object's position.
    Vector3 originV3;
    float radian = 0;
};

}  // namespace velk::ZoEGame
