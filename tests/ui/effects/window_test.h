#pragma once

#include "runtime/graphics/components/particle_system.h"
#include "runtime/ui/canvas/canvas.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

/// A window whose canvas stays at the origin, so that its units are the world's.
class WindowTest : public RuntimeTest {
protected:
    void TearDown() override {
        RuntimeTest::TearDown();
        EXPECT_THAT(log.errors, testing::IsEmpty());
    }

    /// `area` is in the parent's own space.
    static Ref<SceneObject> Child(const Ref<SceneObject>& parent, Rect area = {0, 0, 100, 100}) {
        const Ref<UiRect> rect = UiRect::Create("Child", parent->GetTransform());
        rect->SetPivot({});
        rect->SetSizeDelta(area.Size());
        rect->SetLocalPosition({area.x, area.y, 0});
        return rect->GetSceneObject();
    }

    Ref<ParticleRenderer> Particles(const Ref<SceneObject>& parent) const {
        const Ref<SceneObject> object = SceneObject::Create("Sparks", parent ? parent->GetTransform() : nullptr);
        object->AddComponent<ParticleSystem>();
        const Ref<ParticleRenderer> renderer = object->GetComponent<ParticleRenderer>();
        renderer->SetMaterial(sparks);
        return renderer;
    }

    /// Sets a component's fields before it is created, as a template would.
    template <class T>
    static Ref<T> Add(const Ref<SceneObject>& object, auto configure) {
        const Ref<T> component = Component::CreateInstance<T>();
        configure(*component);
        return object->Attach(component).template As<T>();
    }

    const Ref<SceneObject> window = SceneObject::Create("Window");
    const Ref<Canvas> canvas = Add<Canvas>(window, [](Canvas& canvas) { canvas.renderMode = CanvasMode::World; });
    const Ref<Material> sparks = MakeRef<Material>(Shader::Find("Quarv/Particles/Common UI"));
};

}  // namespace velk::test
