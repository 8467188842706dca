/*
 * Loads an actor from a prefab of a rider on a mount and checks which renderers its material and
 * blend shape calls reach. The fixture writes the prefab, starts the world and waits for the load,
 * so tests begin with a complete actor. Materials are checked through Showing, which turns the
 * affected renderers into a list of names. The blend shape test first adds two face parts of its
 * own, because the prefab has no part with shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/entity/character_element.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/controllers/blend_shape_controller.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/engine/entity/entity_world.h"

namespace velk::ZoEngine::Implement {
namespace {

/// A rider on a mount. The rider's sword shows its blade on a child of the part; the mount's sword is a renderer of
/// its own part; the saddle belongs to the mount's skeleton and the plain cloth to the rider's. In renderer order:
/// Blade, MountSword, Saddle, Cloth.
constexpr const char* RIDER = R"({"name": "Rider", "components": [
  {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_MAINBONES"}],
 "children": [
  {"name": "RiderSword", "components": [{"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_WEAPON"}],
   "children": [{"name": "Blade", "components": [{"$type": "MeshRenderer"}]}]},
  {"name": "Mount", "components": [
    {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_MAINBONES", "m_IsMountPart": true}],
   "children": [
    {"name": "MountSword", "components": [
      {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_WEAPON", "m_IsMountPart": true},
      {"$type": "MeshRenderer"}]},
    {"name": "Saddle", "components": [{"$type": "MeshRenderer"}]}]},
  {"name": "Cloth", "components": [{"$type": "MeshRenderer"}]}]})";

class ActorFront : public test::EntityWorld {
protected:
    ActorFront() {
        // The prefab has to be in the content before the world starts and the actor asks for it by
        // name.
        content.Write("units/Rider.prefab", RIDER);
        StartWorld();
        actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::HERO));
        actor->SetName("Rider.prefab");
        LoadAndWait(actor);
    }

    /// The names of the renderers whose materials include `material`, in renderer order.
    std::vector<std::string> Showing(const Ref<Material>& material) {
        // Renderers are taken from the actor's own list, so the names come in a stable order that
        // can be compared directly.
        std::vector<std::string> names;
        for (const Ref<Renderer>& renderer : *actor->GetRenderers())
            if (std::ranges::count(renderer->SharedMaterials(), material) > 0)
                names.push_back(renderer->GetSceneObject()->Name());
        return names;
    }

    // Counts over the whole object tree, which shows whether a call has added controllers or
    // reused those already there.
    int InstMaterialControllers() const {
        return static_cast<int>(actor->GameObject()->GetComponentsInChildren<InstMaterialsController>().size());
    }

    std::shared_ptr<ZoEActorEntity> actor;
};

TEST_F(ActorFront, ExtraMaterialsGoToTheRenderersOfThePartAskedFor) {
    const auto special = MakeRef<Material>(Shader::Find("Unlit"));
    const std::vector<Ref<Material>> list{special};
    // Runs before any material is added, while the tree has no controller that could hide one
    // created by the removal.
    actor->RemoveSpecialMaterials(-1, false);
    EXPECT_EQ(InstMaterialControllers(), 0) << "taking extras away adds no controller";

    struct Case {
        EAvatarType part;
        bool onlyMount;
        std::vector<std::string> expected;
    };
    // The mount flag means different things by part. For a named part it chooses between the
    // mount's and the rider's, so false leaves MountSword out. For NONE, false takes all renderers
    // and true only those belonging to the mount, including Saddle, which has no element of its
    // own. A part that nobody wears reaches no renderer.
    const Case cases[] = {
        {EAvatarType::PART_WEAPON, true, {"MountSword"}},
        {EAvatarType::PART_WEAPON, false, {"Blade"}},
        {EAvatarType::NONE, false, {"Blade", "MountSword", "Saddle", "Cloth"}},
        {EAvatarType::NONE, true, {"MountSword", "Saddle"}},
        {EAvatarType::PART_BODY, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.part) << (test.onlyMount ? " mount only" : ""));
        actor->AddSpecialMaterials(list, static_cast<int>(test.part), test.onlyMount, false);
        EXPECT_EQ(Showing(special), test.expected);
        // Removing with the same part and flag must undo the addition completely, because the next
        // case expects to start without the material.
        actor->RemoveSpecialMaterials(static_cast<int>(test.part), test.onlyMount);
        EXPECT_TRUE(Showing(special).empty());
    }
    // The cases made 1 + 1 + 4 + 2 = 8 additions over four renderers. Four controllers therefore
    // mean one for each renderer, kept after removal and used again.
    EXPECT_EQ(InstMaterialControllers(), 4);

    actor->AddSpecialMaterials({}, -1, false, false);
    EXPECT_TRUE(Showing(special).empty()) << "an empty list changes nothing";
}

TEST_F(ActorFront, BlendShapesAreSetOnTheFirstRendererOfThePartAndClearedOnAll) {
    MeshData data;
    data.AddQuad({{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}});
    // The shape has one frame at weight 100 with an offset for each of the quad's four vertices;
    // the two counts have to agree.
    data.skin.blendShapes.push_back({"smile", {{100, std::vector<Vector3>(4, Vector3(0, 0, 1)), {}}}});
    std::vector<Ref<SkinnedMeshRenderer>> faces;
    for (const char* name : {"FaceA", "FaceB"}) {
        const auto object = SceneObject::Create(name);
        object->GetTransform()->SetParent(actor->GameObject()->GetTransform());
        // The element marks the object as a face, which is how the actor's calls by part find it.
        object->AddComponent<CharacterElement>()->m_AvatarType = EAvatarType::PART_FACE;
        const auto skinned = object->AddComponent<SkinnedMeshRenderer>();
        // Each face gets a mesh of its own, so a change to one cannot be mistaken for a change to
        // the other.
        const auto mesh = MakeRef<Mesh>();
        mesh->SetData(data);
        skinned->SetSharedMesh(mesh);
        const auto shapes = object->AddComponent<BlendShapeController>();
        // The controller is given its renderer before Init runs on it.
        shapes->m_SMR = skinned;
        shapes->Init({});
        faces.push_back(skinned);
    }
    // The faces were attached after the load, so the actor must be told to gather its renderers
    // again before it can find them.
    actor->SetRenderDirty();

    actor->SetBlendShapeWeight(0, 40, EAvatarType::PART_FACE);
    EXPECT_EQ(faces[0]->GetBlendShapeWeight(0), 40);
    EXPECT_EQ(faces[1]->GetBlendShapeWeight(0), 0) << "only the first renderer of the part";
    EXPECT_EQ(actor->GetBlendShapeWeight(0, EAvatarType::PART_FACE), 40);
    // The result -1 means that no blend shape was found, which sets it apart from a real weight of
    // 0.
    EXPECT_EQ(actor->GetBlendShapeWeight(0, EAvatarType::PART_WEAPON), -1) << "the sword's renderers carry none";

    // Holding the old meshes keeps them alive, so a new mesh cannot reuse an old address and
    // compare as equal.
    const Ref<Mesh> fullA = faces[0]->SharedMesh();
    const Ref<Mesh> fullB = faces[1]->SharedMesh();
    // Clearing reaches both faces, unlike setting, and gives them new meshes without shapes
    // instead of emptying the old ones.
    actor->ClearBlendShape(EAvatarType::PART_FACE);
    EXPECT_NE(faces[0]->SharedMesh(), fullA);
    EXPECT_NE(faces[1]->SharedMesh(), fullB);
    EXPECT_TRUE(faces[1]->SharedMesh()->Data().skin.blendShapes.empty());
    EXPECT_EQ(actor->GetBlendShapeWeight(0, EAvatarType::PART_FACE), -1) << "no weights on the baked copy";
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
