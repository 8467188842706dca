#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/io/file.h"
#include "base/text/format.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/time.h"
#include "tests/engine/entity/entity_world.h"

namespace velk::test {

/// The test level entered, with actors in it and a trace of what they report. A trace is compared with a recorded
/// file in `traces/`; with `VELK_RECORD_TRACES=1` in the environment the file is written instead.
class ActorWorld : public EntityWorld {
protected:
    using EActorType = ZoEngine::Implement::EActorType;
    using ZoEActorEntity = ZoEngine::Implement::ZoEActorEntity;

    ActorWorld() {
        content.Write("units/hero.prefab", R"({"name": "Hero", "children": [{"name": "Bone_weaponR"}]})");
        content.Write(
            "units/glowing.prefab",
            R"({"name": "Glowing", "components": [{"$type": "MeshRenderer"}, {"$type": "ZoEngine.RenderEffectController"}]})");
        content.Write("units/SimpleShadow.prefab",
                      R"({"name": "SimpleShadow", "components": [{"$type": "MeshRenderer"}]})");
        StartWorld();
        scene->LoadSceneImmediately("town.scene", "town.nav", "", false);
        EXPECT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
        origin = Time::RealTime();
        // The level has no water ripples.
        log.errors.clear();
    }

    std::shared_ptr<ZoEActorEntity> NewActor(EActorType type, Vector3 position, float speed = 4) {
        auto actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(type));
        actor->SetMoveSpeed(speed);
        actor->SetPosition(position);
        return actor;
    }

    /// Loaded, with its capsule and so its character controller.
    std::shared_ptr<ZoEActorEntity> LoadedActor(EActorType type, Vector3 position, float speed = 4) {
        auto actor = NewActor(type, position, speed);
        actor->SetName("hero.prefab");
        actor->SetColliderRadius(0.4f);
        actor->SetColliderHeight(1.8f);
        actor->SetColliderCenter({0, 0.9f, 0});
        LoadAndWait(actor);
        actor->AddCollider();
        return actor;
    }

    /// Frames of `FrameDriver::FRAME` until `done`; false when `limit` seconds pass first.
    bool StepUntil(const std::function<bool()>& done, double limit = 30) {
        for (double t = 0; t < limit; t += FrameDriver::FRAME) {
            if (done())
                return true;
            frames.Step();
        }
        return done();
    }

    /// Time since `origin`, to the hundredth of a second.
    std::string Stamp() const { return Fixed(Time::RealTime() - origin, 2); }
    /// To a tenth, with no negative zero.
    static std::string Text(Vector3 v) {
        return "(" + Fixed(v.x, 1) + ", " + Fixed(v.y, 1) + ", " + Fixed(v.z, 1) + ")";
    }
    static std::string Fixed(double value, int digits) {
        const double scale = digits == 1 ? 10 : 100;
        const double rounded = std::round(value * scale) / scale + 0.0;
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", digits, rounded == 0 ? 0.0 : rounded);
        return text;
    }

    void Say(std::string line) { trace.push_back(Stamp() + " " + std::move(line)); }

    /// The trace against `traces/<name>.txt`.
    void ExpectTrace(const std::string& name) {
        const std::string path = std::string(VELK_TRACES) + "/" + name + ".txt";
        std::string text;
        for (const std::string& line : trace)
            text += line + "\n";
        if (const char* record = std::getenv("VELK_RECORD_TRACES"); record && std::string(record) == "1") {
            File::Replace(path, AsBytes(text));
            return;
        }
        EXPECT_EQ(text, File::Exists(path) ? File::ReadText(path) : "")
            << "the trace of " << name << " differs from its recorded file";
    }

    std::vector<std::string> trace;
    /// Where the trace's clock starts: after the level is entered.
    double origin = 0;
};

}  // namespace velk::test
