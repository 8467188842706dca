#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "runtime/assets/asset.h"
#include "runtime/graphics/culling.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Shader;
class Texture2D;

/// The look of the dynamic clouds.
class DynamicCloudSettings final : public Asset {
public:
    float _Exposure = 2.13f;
    float _Density = 1.79f;
    float _Height = 1;
    float _Cutout = 3;
    float _Transparency = 0.9f;
    float _Translucency = 0.95f;
    float _LightK = 0.91f;
    float _Tiling = 4;
    float _WindSpeed_X = 0.15f;
    float _WindSpeed_Y = 0;
    float _CloudAnimation = 0.75f;
    float _TextureBlend = 0.5f;
    Ref<Texture2D> _MainTex;
    float _TextureTiling = 2;
    float _AddNoise = 1;
    float _Contrast = 1.2f;
    Color _SColor{1, 0.6f, 0, 1};
    Color finalBlendMultiplier = Color::White();
};

/// Dynamic clouds on a large horizontal plane: in each frame in which the plane is in the main camera's view, three
/// passes draw a noise texture, a prepared cloud texture and the final one, which the plane shows. The settings
/// reach the materials when it starts. The settings and shaders are the scene's to give.
class DCloudControl final : public Component {
public:
    void RegenerateRT();
    void SetNoiseMat();
    void SetParams(Material& material);
    void SetSimpleMat();

    /// The plane; a quad is made without one.
    Ref<SceneObject> sky;
    Vector2 planeSize{500, 500};
    Ref<DynamicCloudSettings> settings;
    Ref<Shader> prepareShader;
    Ref<Shader> commonShader;
    Ref<Shader> noiseShader;
    Ref<Shader> simpleTransparent;
    Vector2Int noiseSize{256, 256};
    Vector2Int size{256, 256};
    Vector2Int finalsize{256, 256};
    Ref<Texture2D> noisePR;
    std::vector<Vector4> varray;

    Ref<Material> prepareMat, commonMat, noiseMat, simpleTransMat;
    Ref<RenderTexture> noiseRT, diffRT, finalRT;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Vector2 rand;
    Ref<SceneObject> quad;
    Ref<MeshRenderer> mr;
    float maxClipZ = 0;
    Ref<Camera> mainCamera;
};

/// Plays a cloud particle system while the main camera is above `HighLevel`, and stops it at or below.
class CloudsControl final : public Component {
public:
    Ref<SceneObject> Clouds;
    int HighLevel = 0;

private:
    void OnUpdate() override;

    Ref<Camera> mainCamera;
    bool curState = false;
};

/// A sky sphere under the camera on its object, kept unturned and as large as the camera's far clip.
class SkyboxFollow final : public Component {
public:
    Ref<Transform> sphere;
    Ref<Material> mat;
    /// Not read.
    float Radius = 80;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Camera> cacheCamera;
};

}  // namespace velk
