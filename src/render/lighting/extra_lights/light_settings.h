#pragma once

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class Light;
class Renderer;

enum class LightLayerType { CommonScene = 0 };

/// On its first frame gives every light below it the culling mask of its type: every layer from 0 to 30 but 10 for
/// `CommonScene`.
class LightLayerSet final : public Component {
public:
    static constexpr std::uint32_t COMMON_SCENE_MASK = 0x7FFFFBFF;

    /// Applies `m_LightLayerType`; the argument is not read.
    void SetLightLayer(LightLayerType type);

    LightLayerType m_LightLayerType = LightLayerType::CommonScene;

private:
    void OnStart() override;
};

/// Moves its object to layer 23 on its first frame.
class LightFaceSunTarget final : public Component {
public:
    static constexpr int LAYER = 23;
    /// Not read while the game runs.
    int textureSize = 512;

private:
    void OnStart() override;
};

/// Gives a renderer its light map when woken.
class LightmapSetting final : public Component {
public:
    Ref<Renderer> r;
    int bakedLightmapIndex = -1;
    Vector4 bakedLightmapScaleOffset{1, 1, 0, 0};

    void Apply();

private:
    void OnCreate() override { Apply(); }
};

/// Holds its object's world rotation at fixed Euler angles, in degrees.
class KeepRotation final : public Component {
public:
    Vector3 m_Rotation;

private:
    void OnUpdate() override;
};

/// Settings of a fill light, for content; nothing acts on them.
class FillLightController final : public Component {
public:
    static void InitController(const Ref<Transform>&) {}

    Ref<Light> m_FillLight;
    float m_LimitDistance = 6;
    float m_FillRotationY = 80;
};

}  // namespace velk
