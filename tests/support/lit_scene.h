#pragma once

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::test {

/// A sphere of radius 0.5 about the origin; its triangles face outwards.
inline Ref<Mesh> SphereMesh(int rings = 16, int segments = 24) {
    MeshData data;
    for (int ring = 0; ring <= rings; ++ring)
        for (int segment = 0; segment <= segments; ++segment) {
            const float theta = Math::PI * static_cast<float>(ring) / static_cast<float>(rings);
            const float phi = 2 * Math::PI * static_cast<float>(segment) / static_cast<float>(segments);
            const Vector3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vertex vertex;
            vertex.position = normal * 0.5f;
            vertex.normal = normal;
            vertex.uv = {static_cast<float>(segment) / static_cast<float>(segments),
                         1 - static_cast<float>(ring) / static_cast<float>(rings)};
            data.vertices.push_back(vertex);
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    const auto corner = [&](std::uint32_t i) { return data.vertices[i].position; };
    const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Whichever way round faces outwards.
        const Vector3 face = Vector3::Cross(corner(b) - corner(a), corner(c) - corner(a));
        if (Vector3::Dot(face, corner(a) + corner(b) + corner(c)) >= 0)
            data.AddTriangle(a, b, c);
        else
            data.AddTriangle(a, c, b);
    };
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            const std::uint32_t a = ring * row + segment;
            if (ring > 0)
                add(a, a + 1, a + row);
            if (ring + 1 < static_cast<std::uint32_t>(rings))
                add(a + 1, a + row + 1, a + row);
        }
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    return mesh;
}

inline Ref<Texture2D> FlatTexture(Color color) {
    const auto texture = MakeRef<Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    texture->Apply();
    return texture;
}

/// Six faces of one colour, as a reflection probe's texture (larger than the one pixel that stands in for none).
inline Ref<Texture2DArray> ProbeFaces(Color32 color) {
    const auto faces = MakeRef<Texture2DArray>(2, 2, 6);
    Bitmap face = Bitmap::OfSize(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            face.PixelAt(x, y) = color;
    for (int slice = 0; slice < 6; ++slice)
        faces->SetSlice(slice, face);
    faces->Apply();
    return faces;
}

inline float Brightness(Color color) {
    return (color.r + color.g + color.b) / 3;
}

/// A terrain of grass and sand with hills at the back, a lit sphere on it in the sun, an orange point light beside
/// it, a sky and, when asked, fog towards the horizon.
struct LitScene {
    static constexpr Vector3 SPHERE_CENTER{0, 1.5f, 6};
    static constexpr float SPHERE_RADIUS = 1.5f;

    LitScene() {
        Lighting::ambientMode = AmbientMode::Trilight;
        Lighting::ambientSky = {0.35f, 0.4f, 0.5f, 1};
        Lighting::ambientEquator = {0.25f, 0.25f, 0.25f, 1};
        Lighting::ambientGround = {0.15f, 0.12f, 0.1f, 1};
        Lighting::fogColor = {0.72f, 0.78f, 0.85f, 1};
        Lighting::skybox = MakeRef<Material>(Shader::Find("Skybox/Procedural"));
        Lighting::skybox->SetColor("_HorizonColor", Lighting::fogColor);
        Lighting::skybox->SetColor("_GroundColor", Lighting::fogColor);

        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 5, -8});
        camera->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, 1, 8) - Vector3(0, 5, -8)));
        camera->clearMode = ClearMode::Skybox;
        camera->fieldOfView = 60;
        camera->farClip = 200;
        camera->isMain = true;

        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->shadows = LightShadows::Soft;
        sun->intensity = 1.1f;
        sun->color = {1, 0.96f, 0.88f, 1};
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(SUN_DIRECTION));

        lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
        lamp->type = LightType::Point;
        lamp->color = {1, 0.55f, 0.2f, 1};
        lamp->intensity = 2;
        lamp->range = 5;
        lamp->GetTransform()->SetPosition({-3, 1, 4});

        terrain = SceneObject::Create("Terrain")->AddComponent<Terrain>();
        terrain->GetTransform()->SetPosition({-40, 0, -10});
        const auto data = MakeRef<TerrainData>(65, 32);
        data->SetSize({80, 12, 120});
        std::vector<float> heights;
        for (int z = 0; z < 65; ++z)
            for (int x = 0; x < 65; ++x) {
                // Flat in front, rising into hills from 60 units on.
                const float back = std::max(0.0f, (static_cast<float>(z) / 64 * 120 - 60) / 60);
                heights.push_back(back * back * (0.6f + 0.4f * std::sin(static_cast<float>(x) * 0.4f)));
            }
        data->SetHeights(0, 0, 65, heights);
        data->SetLayers({{FlatTexture({0.3f, 0.55f, 0.2f, 1})}, {FlatTexture({0.8f, 0.7f, 0.45f, 1})}});
        std::vector<float> weights;
        for (int z = 0; z < 32; ++z)
            for (int x = 0; x < 32; ++x) {
                // Sand along a band that runs to the left of the sphere.
                const float sand =
                    Math::Clamp01(1 - std::abs(static_cast<float>(x) - 12 - static_cast<float>(z) / 4) / 3);
                weights.insert(weights.end(), {1 - sand, sand});
            }
        data->SetAlphamaps(0, 0, 32, weights);
        terrain->terrainData = data;

        sphere = SceneObject::Create("Sphere")->AddComponent<MeshRenderer>();
        sphere->mesh = SphereMesh();
        sphere->GetTransform()->SetPosition(SPHERE_CENTER);
        sphere->GetTransform()->SetLocalScale(Vector3::One() * (2 * SPHERE_RADIUS));
        sphere->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        sphere->SharedMaterial()->SetColor("_Color", {0.85f, 0.85f, 0.9f, 1});
        sphere->SharedMaterial()->SetFloat("_Glossiness", 0.7f);
    }

    /// A paved yard of the standard lit surface over the flat ground in front, which rain wets.
    static Ref<MeshRenderer> AddYard() {
        const auto yard = SceneObject::Create("Yard")->AddComponent<MeshRenderer>();
        yard->mesh = Mesh::Quad();
        yard->GetTransform()->SetPosition({0, 0.05f, 10});
        yard->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        yard->GetTransform()->SetLocalScale({16, 10, 1});
        yard->SetMaterial(MakeRef<Material>(Shader::Find("Standard")));
        yard->SharedMaterial()->SetColor("_Color", {0.7f, 0.7f, 0.7f, 1});
        return yard;
    }

    /// A bright sun disc in a dark sky at the screen point `screen` (z its distance), and the sun shining from it
    /// towards the camera; where the disc stands.
    Vector3 PutSunInSight(Vector3 screen) {
        camera->clearMode = ClearMode::Color;
        camera->background = {0.05f, 0.05f, 0.08f, 1};
        const Vector3 at = camera->ScreenToWorldPoint(screen);
        const auto disc = SceneObject::Create("Sun Disc")->AddComponent<MeshRenderer>();
        disc->mesh = Mesh::Quad();
        disc->GetTransform()->SetPosition(at);
        disc->GetTransform()->SetRotation(camera->GetTransform()->Rotation());
        disc->GetTransform()->SetLocalScale({20, 20, 1});
        disc->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        sun->GetTransform()->SetRotation(Quaternion::LookRotation(camera->GetTransform()->Position() - at));
        return at;
    }

    /// The picture's colour where `world` shows through the camera.
    Color At(const Bitmap& picture, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return picture.PixelAt(Math::ToInt(screen.x), Math::ToInt(screen.y)).ToColor();
    }

    void SetFog(bool on) {
        Lighting::fog = on;
        Lighting::fogMode = FogMode::ExponentialSquared;
        Lighting::fogDensity = 0.025f;
    }

    /// Where the sphere's shadow falls on the flat ground: below its centre along the sun's light.
    static Vector3 ShadowCenter() {
        const Vector3 direction = SUN_DIRECTION.Normalized();
        return SPHERE_CENTER + direction * (-SPHERE_CENTER.y / direction.y);
    }

    static constexpr Vector3 SUN_DIRECTION{1, -0.8f, -0.4f};

    Ref<Camera> camera;
    Ref<Light> sun;
    Ref<Light> lamp;
    Ref<Terrain> terrain;
    Ref<MeshRenderer> sphere;
};

}  // namespace velk::test
