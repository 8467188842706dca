#pragma once

#include <cstdlib>

#include "base/io/file.h"
#include "base/text/format.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

/// The test level: a 40 x 40 floor round the origin, a wall from x -10 to 6 at z 0, a strip of water at z 7 to 9 and a
/// hut of three walls round (-12, -12) open to the south, with a shelf at y 2 in one corner and a roof whose
/// underside is at y 3. Its navigation data is built from it by
/// the packer, and both go into bundles with a few templates, under a real engine root.
class EntityWorld : public RuntimeTest, protected PackedWorld {
protected:
    static constexpr const char* LEVEL = R"({"children": [
  {"name": "Floor", "layer": 12,
   "components": [{"$type": "Transform", "localPosition": [0, -0.5, 0]}, {"$type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-2, 1, 0]}, {"$type": "BoxCollider", "size": [16, 2, 0.5]}]},
  {"name": "Water", "layer": 4,
   "components": [{"$type": "Transform", "localPosition": [0, 0.25, 8]}, {"$type": "BoxCollider", "size": [40, 0.5, 2], "isTrigger": true}, {"$type": "NavMeshArea", "area": 1}]},
  {"name": "HutWest", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-15, 1.5, -12]}, {"$type": "BoxCollider", "size": [0.4, 3, 6]}]},
  {"name": "HutEast", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-9, 1.5, -12]}, {"$type": "BoxCollider", "size": [0.4, 3, 6]}]},
  {"name": "HutBack", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-12, 1.5, -15]}, {"$type": "BoxCollider", "size": [6, 3, 0.4]}]},
  {"name": "Shelf", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-13.5, 1.9, -13.5]}, {"$type": "BoxCollider", "size": [1, 0.2, 1]}]},
  {"name": "Roof", "layer": 13,
   "components": [{"$type": "Transform", "localPosition": [-12, 3.25, -12]}, {"$type": "BoxCollider", "size": [7, 0.5, 7]}]}
]})";

    EntityWorld() {
        content.Write("levels/town.scene", LEVEL);
        content.Write("units/box.prefab", R"({"name": "Box", "children": [
  {"name": "Body", "components": [{"$type": "BoxCollider"}]},
  {"name": "Bone_weaponR"},
  {"name": "Hand", "children": [{"name": "Grip"}]}
]})");
        content.Write("units/quad.prefab", R"({"name": "Quad", "components": [{"$type": "MeshRenderer"}], "children": [
  {"name": "Shadow", "layer": 25, "components": [{"$type": "MeshRenderer"}]}
]})");
        content.Write("units/glass.prefab", R"({"name": "Glass", "components": [{"$type": "MeshRenderer"}]})");
        content.Write("units/spark.prefab", R"({"name": "Spark", "children": [{"name": "Flame"}]})");
        data.Write("level.scene", LEVEL);
        const std::string command = Format(
            "'{0}' navmesh '{1}/level.scene' '{1}/town.nav' --layers 12,13 --radius 0.4 "
            "--tile-size 32 >'{1}/said' 2>&1",
            VELK_PACK, data.Path());
        EXPECT_EQ(std::system(command.c_str()), 0) << data.Read("said");
        content.Write("nav/town.nav", AsText(File::ReadBytes(data.PathOf("town.nav"))));
    }

    /// Packs what the test added to `content` and waits for the root.
    void StartWorld() {
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }));
        scene = ZoEngine::ZoERoot::SceneImp();
    }

    std::shared_ptr<ZoEngine::Implement::Entity> NewEntity(const std::string& name) {
        return std::static_pointer_cast<ZoEngine::Implement::Entity>(scene->AddEntity(name));
    }

    /// Runs frames until the entity has loaded.
    void LoadAndWait(const std::shared_ptr<ZoEngine::Implement::Entity>& entity) {
        entity->Load();
        EXPECT_TRUE(frames.RunUntil([&] { return entity->GetResStatus() != ZoEngine::ResStatus::WAIT; }));
    }

    std::shared_ptr<ZoEngine::Implement::ZoEGameScene> scene;
};

}  // namespace velk::test
