#pragma once

#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
struct CommandBuffer;
class Terrain;

/// Renders its terrain once from above into a height texture and publishes it, with the terrain's albedo, for the
/// ground-fade shading ("_GroundFade_" values).
class TerrainColorReprojection final : public Component {
public:
    static constexpr const char* CameraName = "testCamera";

    void CameraRenderDepth();
    Ref<Camera> GenOrthCamera(const Ref<Terrain>& terrain);
    void OnCameraRenderingEnd(Camera& camera, CommandBuffer& buffer);
    void DrawDepth(Camera& camera, CommandBuffer& buffer);
    static RenderTextureDescriptor GetHeightmapTextureDesc(int w, int h);
    void SetValue();

    Ref<Texture> albedo;
    Ref<RenderTexture> height;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Terrain> TerrainOf() const;
    Ref<RenderTexture> m_target;
};

}  // namespace velk
