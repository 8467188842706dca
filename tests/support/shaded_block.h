#pragma once

#include <string>
#include <utility>

#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::test {

/// A box of side 1 whose faces are shaded as if lit from above and the front left, so that unlit pictures still
/// show which face points where.
inline Ref<Mesh> ShadedBox(Color color) {
    struct Face {
        Vector3 normal, right, up;
        float light;
    };
    const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.85f}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 0.55f},
                          {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.7f}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.6f},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1.0f},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 0.4f}};
    MeshData data;
    for (const Face& face : faces) {
        const Color shaded{color.r * face.light, color.g * face.light, color.b * face.light, 1};
        const auto corner = [&](float x, float y) {
            return Vertex{(face.normal + face.right * x + face.up * y) / 2, Color32::From(shaded), {}};
        };
        data.AddQuad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
    }
    const Ref<Mesh> mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    return mesh;
}

/// An unlit shaded box named `name`, centred on `position` and scaled to `size`.
inline Ref<SceneObject> Block(std::string name, Vector3 position, Vector3 size, Color color) {
    const Ref<MeshRenderer> renderer = SceneObject::Create(std::move(name))->AddComponent<MeshRenderer>();
    renderer->GetTransform()->SetPosition(position);
    renderer->GetTransform()->SetLocalScale(size);
    renderer->mesh = ShadedBox(color);
    renderer->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    return renderer->GetSceneObject();
}

}  // namespace velk::test
