/*
 * Draws the sky's layers: a cloud plane with generated textures, a cloud particle system switched
 * by camera height, and a sphere around the camera. The cloud plane sets up its targets, materials
 * and parameters once at start, then renders noise, prepared clouds and the final picture in that
 * order, each pass reading what earlier ones wrote. Its render targets come from a shared pool and
 * go back when it is destroyed. The other two components only follow the camera and render nothing
 * into textures.
 */
#include "render/lighting/scene/sky_layers.h"

#include <cmath>
#include <numbers>

#include "base/random.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180;
constexpr int SCENE_OBJ_LAYER = 24;

/// Takes a target from the pool when there is none or it has another size.
void Regenerate(Ref<RenderTexture>& target, Vector2Int size, RenderTextureDescriptor descriptor) {
    // Only the size is compared, so a descriptor that differs in format or wrapping alone keeps
    // the old target.
    if (target && target->Width() == size.x && target->Height() == size.y)
        return;
    RenderTexture::ReleaseTemporary(target);
    descriptor.width = size.x;
    descriptor.height = size.y;
    target = RenderTexture::GetTemporary(descriptor);
}

Vector2 InsideUnitCircle() {
    Random& random = Random::Global();
    for (;;) {
        const Vector2 point(random.Range(-1, 1), random.Range(-1, 1));
        // Points outside the circle are drawn again instead of being pulled in, which would crowd
        // them at the rim: (0.9, 0.9) has a squared length of 1.62 and is rejected.
        if (point.SqrMagnitude() <= 1)
            return point;
    }
}

/// A sphere of radius 0.5 whose faces look inwards and outwards alike to a two-sided sky material.
Ref<Mesh> SkySphere() {
    // Built on first use and shared by all later callers, so changing this mesh changes every sky
    // that uses it.
    static Ref<Mesh> sphere;
    if (sphere)
        return sphere;
    constexpr int RINGS = 16, SEGMENTS = 32;
    MeshData data;
    for (int ring = 0; ring <= RINGS; ++ring) {
        const float v = static_cast<float>(ring) / RINGS, polar = v * std::numbers::pi_v<float>;
        // The last segment repeats the position of the first with u = 1 instead of 0. Without this
        // extra column the final strip would run its texture backwards across the whole width. A
        // row therefore has 33 vertices, and the mesh 17 * 33 = 561.
        for (int segment = 0; segment <= SEGMENTS; ++segment) {
            const float u = static_cast<float>(segment) / SEGMENTS, around = u * 2 * std::numbers::pi_v<float>;
            const Vector3 direction(std::sin(polar) * std::cos(around), -std::cos(polar),
                                    std::sin(polar) * std::sin(around));
            data.vertices.push_back({direction * 0.5f, Color32{255, 255, 255, 255}, {u, v}, direction});
        }
    }
    for (int ring = 0; ring < RINGS; ++ring)
        for (int segment = 0; segment < SEGMENTS; ++segment) {
            // `b` is the vertex one ring above `a`: for ring 1 and segment 2, `a` is 35 and `b` is
            // 68. At the two poles one triangle of each pair collapses to no area, since a whole
            // ring lies on one point there.
            const auto a = static_cast<std::uint32_t>(ring * (SEGMENTS + 1) + segment), b = a + SEGMENTS + 1;
            data.AddTriangle(a, b, a + 1);
            data.AddTriangle(a + 1, b, b + 1);
        }
    sphere = MakeRef<Mesh>();
    sphere->SetName("Sphere");
    sphere->SetData(data);
    return sphere;
}

}  // namespace

void DCloudControl::OnStart() {
    mainCamera = Camera::Main();
    prepareMat = MakeRef<Material>(prepareShader);
    commonMat = MakeRef<Material>(commonShader);
    noiseMat = MakeRef<Material>(noiseShader);
    simpleTransMat = MakeRef<Material>(simpleTransparent);
    // The targets must exist before `SetParams` and `SetSimpleMat`, which bind them to the
    // materials. After a later change of size those two have to run again, or the materials keep
    // the former textures.
    RegenerateRT();

    quad = sky;
    if (!quad) {
        quad = SceneObject::Create("Cloud Plane");
        quad->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
    }
    mr = quad->GetComponent<MeshRenderer>();
    mr->SetMaterial(simpleTransMat);
    Transform& plane = *quad->GetTransform();
    plane.SetLocalEulerAngles({-90, 0, 0});
    plane.SetPosition(GetTransform()->Position());
    plane.SetLocalScale({planeSize.x, planeSize.y, planeSize.x * 0.5f});
    plane.SetParent(GetTransform(), true);

    // A random point in the disc of radius 100 around (100, 100), so both parts stay within 0 to
    // 200: (-0.5, 0.2) becomes (50, 120). It has to be chosen before `SetParams` passes it on.
    rand = InsideUnitCircle() * 100 + Vector2(100, 100);
    // The depth along the view axis of a point at far-clip distance, half the field of view off
    // that axis. A far clip of 1000 and a field of view of 60 degrees give 1000 * cos(30) = 866.
    // It is worked out once, so later changes to the camera's lens do not reach it.
    maxClipZ = mainCamera->farClip * std::cos(mainCamera->fieldOfView * 0.5f * DEG_TO_RAD);
    simpleTransMat->SetFloat("maxClipZ", maxClipZ);
    SetNoiseMat();
    SetParams(*prepareMat);
    SetParams(*commonMat);
    SetSimpleMat();
}

void DCloudControl::RegenerateRT() {
    RenderTextureDescriptor noise{0, 0, 0, RenderTextureFormat::R8Signed};
    // Repeat makes lookups outside 0 to 1 wrap around, as happens when coordinates are tiled.
    noise.wrapMode = WrapMode::Repeat;
    Regenerate(noiseRT, noiseSize, noise);
    RenderTextureDescriptor diff{0, 0, 24, RenderTextureFormat::Default};
    diff.filterMode = FilterMode::Bilinear;
    diff.wrapMode = WrapMode::Repeat;
    Regenerate(diffRT, size, diff);
    Regenerate(finalRT, finalsize, RenderTextureDescriptor{0, 0, 24, RenderTextureFormat::Default});
}

// Only the animation speed comes from the settings. Tiling, wind, density and cutout are fixed
// here; the values of those names in the settings go to the two cloud materials through
// `SetParams`.
void DCloudControl::SetNoiseMat() {
    noiseMat->SetFloat("_CloudAnimation", settings->_CloudAnimation);
    noiseMat->SetFloat("_Tiling", 8);
    noiseMat->SetFloat("_WindSpeed_X", 0);
    noiseMat->SetFloat("_WindSpeed_Y", 0);
    noiseMat->SetFloat("_Density", 1);
    noiseMat->SetFloat("_Cutout", 0);
    noiseMat->SetFloat("_Detalization", 1);
}

void DCloudControl::SetParams(Material& material) {
    const DynamicCloudSettings& s = *settings;
    const std::pair<const char*, float> floats[] = {
        {"_Exposure", s._Exposure},
        {"_Density", s._Density},
        {"_Height", s._Height},
        {"_Cutout", s._Cutout},
        {"_Transparency", s._Transparency},
        {"_Translucency", s._Translucency},
        {"_LightK", s._LightK},
        {"_Tiling", s._Tiling},
        {"_WindSpeed_X", s._WindSpeed_X},
        {"_WindSpeed_Y", s._WindSpeed_Y},
        {"_TextureBlend", s._TextureBlend},
        {"_TextureTiling", s._TextureTiling},
        {"_AddNoise", s._AddNoise},
        {"_Contrast", s._Contrast},
    };
    for (const auto& [name, value] : floats)
        material.SetFloat(name, value);
    material.SetTexture("_MainTex", s._MainTex);
    material.SetTexture("_NoiseTex", noiseRT);
    material.SetTexture("_NoiseTexPR", noisePR);
    material.SetVectorArray("varray", varray);
    // The mean of no entries is 0 / 0; the scene gives at least one.
    Vector3 mean;
    for (const Vector4& entry : varray)
        mean = mean + entry.Xyz();
    mean = mean / static_cast<float>(varray.size());
    // The mean's x is negated and y and z are kept: entries (1, 2, 3) and (3, 4, 5) have the mean
    // (2, 3, 4) and give the translation (-2, 3, 4).
    const Matrix4 toWorld = Matrix4::TRS({-mean.x, mean.y, mean.z}, {}, Vector3::One());
    material.SetMatrix("obj2WorldMatrix", toWorld);
    material.SetMatrix("world2ObjMatrix", toWorld.Inverse());
    material.SetColor("_SColor", s._SColor);
    material.SetVector("_Rnd", {rand.x, rand.y, 0, 0});
}

void DCloudControl::SetSimpleMat() {
    simpleTransMat->SetFloat("maxClipZ", maxClipZ);
    simpleTransMat->SetTexture("_MainTex", finalRT);
    simpleTransMat->SetColor("_Color", settings->finalBlendMultiplier);
}

void DCloudControl::OnUpdate() {
    // All three passes are skipped while the plane is out of view, and the textures keep their
    // last contents.
    if (!mainCamera || !mr || !mainCamera->Sees(mr->GetBounds()))
        return;
    GraphicsDevice& device = GraphicsDevice::Current();
    // The order matters: both cloud materials have `noiseRT` bound, and the last pass also reads
    // `diffRT`. The plane's material shows `finalRT`, so it needs no update here.
    device.Blit(nullptr, noiseRT, noiseMat);
    device.Blit(nullptr, diffRT, prepareMat);
    commonMat->SetTexture("_DiffTexPR", diffRT);
    device.Blit(settings->_MainTex, finalRT, commonMat);
}

void DCloudControl::OnDestroy() {
    for (Ref<RenderTexture>* target : {&noiseRT, &diffRT, &finalRT}) {
        // The reference is cleared as well, because `Regenerate` would take a target of the right
        // size that is still held for its own, though the pool may have lent it out again.
        RenderTexture::ReleaseTemporary(*target);
        *target = nullptr;
    }
}

void CloudsControl::OnUpdate() {
    if (!mainCamera)
        mainCamera = Camera::Main();
    if (!mainCamera || !Clouds)
        return;
    const bool above = mainCamera->GetTransform()->Position().y > static_cast<float>(HighLevel);
    // Play and Stop are called only when the camera crosses the level, not in each frame. With a
    // level of 50, a camera at exactly 50 counts as below.
    if (above == curState)
        return;
    const Ref<ParticleSystem> particles = Clouds->GetComponent<ParticleSystem>();
    if (!particles)
        return;
    if (above)
        particles->Play();
    else
        particles->Stop();
    // Recorded only after the particle system was found and switched, so a missing one is looked
    // for again in the next frame.
    curState = above;
}

void SkyboxFollow::OnStart() {
    cacheCamera = GetSceneObject()->GetComponent<Camera>();
    // A sphere given by the scene is used as it is: its parent, layer and material are left alone.
    if (sphere)
        return;
    const Ref<SceneObject> made = SceneObject::Create("[SkyBox]");
    made->SetLayer(SCENE_OBJ_LAYER);
    made->GetTransform()->SetParent(GetTransform(), false);
    made->GetTransform()->SetLocalPosition({});
    const Ref<MeshRenderer> renderer = made->AddComponent<MeshRenderer>();
    renderer->mesh = SkySphere();
    renderer->SetMaterial(mat);
    sphere = made->GetTransform();
}

void SkyboxFollow::OnUpdate() {
    // As a child of the camera's object the sphere would turn with it; setting the world rotation
    // each frame undoes that.
    sphere->SetRotation(Quaternion::Identity());
    // The built sphere has a radius of 0.5, so twice the far clip makes its radius equal to the
    // far clip: 1000 gives a scale of 2000. This holds while the parent is unscaled. Reading the
    // camera each frame follows changes to its far clip.
    const float side = 2 * cacheCamera->farClip;
    sphere->SetLocalScale({side, side, side});
}

}  // namespace velk
