/*
 * Captures a terrain's heights once, from above, and publishes them with its albedo as global
 * shader values. OnStart sets up a temporary orthographic camera if there is an albedo and a
 * terrain; when that camera has rendered, OnCameraRenderingEnd converts its depth into the height
 * texture, publishes the globals and removes the camera. The result therefore arrives after
 * rendering, not when OnStart returns.
 */
#include "render/environment/terrain/terrain_color_reprojection.h"

#include "base/reflection/describe.h"
#include "engine/core/zoe_layer_def.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_TYPE(TerrainColorReprojection, "TerrainColorReprojection")
    .Base<Component>()
    .Field("albedo", &TerrainColorReprojection::albedo);

Ref<Terrain> TerrainColorReprojection::TerrainOf() const {
    return GetSceneObject()->GetComponent<Terrain>();
}

void TerrainColorReprojection::OnStart() {
    if (albedo && TerrainOf())
        CameraRenderDepth();
}

void TerrainColorReprojection::OnDestroy() {
    // The subscription refers to this object, so it must not outlive it if the component goes
    // before its camera has rendered.
    Rendering::CameraEnds -= {this, &TerrainColorReprojection::OnCameraRenderingEnd};
    // The texture goes with its last reference.
    height = {};
}

void TerrainColorReprojection::CameraRenderDepth() {
    // Removing before adding keeps a single subscription when this is called again before the
    // capture has finished.
    Rendering::CameraEnds -= {this, &TerrainColorReprojection::OnCameraRenderingEnd};
    Rendering::CameraEnds += {this, &TerrainColorReprojection::OnCameraRenderingEnd};
    const Ref<Terrain> terrain = TerrainOf();
    const Ref<Camera> camera = GenOrthCamera(terrain);
    camera->clearMode = ClearMode::Depth;
    // DrawDepth reads _CameraDepthTexture, so the camera has to produce one.
    camera->depthTexture = true;
    // Used without terrain data, and equal to the fallback box in GenOrthCamera, whose extents of
    // 550 span 1100. Otherwise the target gets about one pixel per world unit.
    int w = 1100, h = 1100;
    if (terrain && terrain->terrainData) {
        w = Math::ToInt(terrain->terrainData->Size().x);
        h = Math::ToInt(terrain->terrainData->Size().z);
    }
    RenderTextureDescriptor target{std::max(w, 1), std::max(h, 1), 16, RenderTextureFormat::ARGB32};
    m_target = RenderTexture::GetTemporary(target);
    camera->targetTexture = m_target;
    // Enabled last, once the target and the view are set; GenOrthCamera adds the camera disabled.
    camera->SetEnabled(true);
}

Ref<Camera> TerrainColorReprojection::GenOrthCamera(const Ref<Terrain>& terrain) {
    const Ref<SceneObject> object = SceneObject::Create(CameraName);
    object->MoveToScene(GetSceneObject()->GetScene());
    Ref<Camera> camera = object->GetComponent<Camera>();
    if (!camera) {
        camera = object->AddComponent<Camera>();
        camera->SetEnabled(false);
    }
    camera->orthographic = true;
    Bounds box{{550, 50, 550}, {550, 50, 550}};
    if (terrain && terrain->terrainData) {
        box = terrain->terrainData->GetBounds();
        // The data's bounds do not include the terrain's position, so it is added to place the box
        // in the world.
        box.center = box.center + terrain->GetTransform()->Position();
        // Half a unit of margin above and below keeps the surface off the clip planes, and gives a
        // flat terrain a far clip of 1 instead of 0.
        box.extents.y += 0.5f;
    }
    const Vector3 size = box.Size();
    // The camera sits at the top of the box and looks straight down, so a far clip of size.y
    // reaches exactly to the bottom. For extents.y of 50.5 it stands 50.5 above the centre and
    // sees 101 units deep.
    camera->GetTransform()->SetPosition(box.center + Vector3(0, size.y / 2, 0));
    camera->GetTransform()->SetEulerAngles({90, 0, 0});
    camera->orthographicSize = size.z / 2;
    // The aspect, size x over size z, follows from the target's size.
    camera->nearClip = 0;
    camera->farClip = size.y;
    // Other layers are left out so that objects standing on the ground do not enter the height
    // map.
    camera->cullingMask = 1u << ZoEngine::ZoELayerDef::Terrain;
    return camera;
}

void TerrainColorReprojection::OnCameraRenderingEnd(Camera& camera, CommandBuffer& buffer) {
    // The event is raised for other cameras too; the name picks out the temporary one.
    if (camera.GetSceneObject()->Name() != CameraName)
        return;
    Rendering::CameraEnds -= {this, &TerrainColorReprojection::OnCameraRenderingEnd};
    // The depth must be read before the target is released and the camera destroyed.
    DrawDepth(camera, buffer);
    RenderTexture::ReleaseTemporary(camera.targetTexture);
    camera.targetTexture = {};
    m_target = {};
    Destroy(camera.GetSceneObject());
}

void TerrainColorReprojection::DrawDepth(Camera& camera, CommandBuffer& buffer) {
    const Ref<Terrain> terrain = TerrainOf();
    if (terrain && terrain->terrainData) {
        const Vector3 size = terrain->terrainData->Size();
        const Matrix4 viewProjection = camera.Projection() * camera.WorldToView();
        const auto material = MakeRef<Material>(Shader::Find("TerrainColorProjection/Depth2Wp"));
        // The inverse matrix lets the shader get from screen position and depth back to world
        // space, from which height is measured.
        material->SetMatrix("_Test_Camera_I_VP_Matrix", viewProjection.Inverse());
        material->SetFloat("_Range", size.y);
        material->SetFloat("_MinHeight", terrain->GetTransform()->Position().y);
        // Held in a member because the global texture is used long after this callback; OnDestroy
        // drops the reference.
        height = MakeRef<RenderTexture>(GetHeightmapTextureDesc(Math::ToInt(size.x), Math::ToInt(size.z)));
        height->SetName("TerrainColorRT");
        buffer.Blit(RenderTargetId(PropertyId("_CameraDepthTexture")), RenderTargetId(height), material);
    }
    SetValue();
}

RenderTextureDescriptor TerrainColorReprojection::GetHeightmapTextureDesc(int w, int h) {
    RenderTextureDescriptor descriptor{std::max(w, 1), std::max(h, 1), 0, RenderTextureFormat::RG16};
    if (!RenderTexture::SupportsFormat(RenderTextureFormat::RG16))
        descriptor.format = RenderTextureFormat::ARGB32;
    return descriptor;
}

// These globals are shared by all shaders, so the component that finishes last determines the
// terrain they describe.
void TerrainColorReprojection::SetValue() {
    const Ref<Terrain> terrain = TerrainOf();
    if (!terrain || !terrain->terrainData)
        return;
    terrain->drawInstanced = true;
    const Vector3 size = terrain->terrainData->Size();
    PropertyBlock& globals = Shader::Globals();
    globals.SetTexture("_GroundFade_TerrainHeightmapTexture", Ref<Texture>(height));
    globals.SetTexture("_GroundFade_TerrainAlbedo", albedo);
    globals.SetVector("_GroundFade_TerrainPosi", {terrain->GetTransform()->Position(), 0});
    // The y part is the same height that DrawDepth passes as _Range; change the two together or
    // decoded heights will be off.
    globals.SetVector("_GroundFade_TerrainHeightmapTextureScale", {1, size.y, 1, 0});
    globals.SetVector("_GroundFade_TerrainSize", {size.x, size.z, 0, 0});
}

}  // namespace velk
