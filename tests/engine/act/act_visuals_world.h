#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "base/io/file.h"
#include "camera/zoe_camera.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/pixel_test.h"

namespace velk::ZoEngine::Implement {

/// Acts from real bundles on actors of the game scene, seen by the main camera on a 16 x 16 screen that shows x and
/// y from 0 to 16, one unit a pixel.
class ActVisualsWorld : public test::PixelTest, protected test::PackedWorld {
protected:
    ActVisualsWorld() : PixelTest(16) {
        ZoERoot::IsEditor = false;
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
    }

    ~ActVisualsWorld() override {
        EngineDelegateCore::PPSCameraBlur = {};
        EngineDelegateCore::PPSVignette = {};
        EngineDelegateCore::SetActTimeLineUI = {};
        ZoEEntityAct::ClearPool();
    }

    void AddAct(const std::string& name, const Bytes& file) { content.Write("acts/" + name, AsText(file)); }

    /// Packs, starts the root, and gives the scene a main camera.
    void StartWorld() {
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        ASSERT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
        scene = ZoERoot::SceneImp();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetSceneObject()->KeepAcrossScenes();
        camera->orthographic = true;
        camera->orthographicSize = 8;
        camera->GetTransform()->SetPosition({8, 8, -10});
        ZoERoot::ZoECameraImp()->mCamera = camera;
    }

    /// A loaded actor of `prefab`, set up by `onLoad` when its object arrives.
    std::shared_ptr<ZoEActorEntity> LoadActor(const std::string& prefab,
                                              std::function<void(const Ref<SceneObject>&)> onLoad = {}) {
        const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(scene->AddActor(prefab));
        if (onLoad)
            actor->SetOnLoadResource([actor = std::weak_ptr(actor), onLoad] { onLoad(actor.lock()->GameObject()); });
        actor->Load();
        EXPECT_TRUE(frames.RunUntil([&] { return actor->GetResStatus() == ResStatus::OK; }, test::FrameDriver::FRAME));
        return actor;
    }

    std::shared_ptr<ZoEEntityAct> Play(ZoEActorEntity& actor, const std::string& name) {
        return ZoEEntityAct::PlayOn(actor, name, std::nullopt, false, 0, 1, 1);
    }

    /// Runs frames until `actor` holds no act.
    [[nodiscard]] bool RunUntilNoActs(ZoEActorEntity& actor) {
        return frames.RunUntil([&] { return actor.GetComponents<ZoEEntityAct>().empty(); }, test::FrameDriver::FRAME);
    }

    static Ref<Material> Coloured(const char* shader, Color colour) {
        const auto material = MakeRef<Material>(Shader::Find(shader));
        material->SetColor("_Color", colour);
        return material;
    }

    /// When asked to, draws the next frame larger and keeps it for a person to look at.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("VELK_PICTURE_FOLDER");
        if (!folder)
            return;
        Screen::Width = Screen::Height = 128;
        const Bytes png = DrawFrame().EncodePng();
        Screen::Width = Screen::Height = 16;
        File::Replace(std::string(folder) + "/" + name, png);
    }

    /// Row `row` of a sketch, from the top.
    static std::string Row(const std::string& sketch, int row) { return sketch.substr(row * 17, 16); }

    std::shared_ptr<ZoEGameScene> scene;
    Ref<Camera> camera;
};

}  // namespace velk::ZoEngine::Implement
