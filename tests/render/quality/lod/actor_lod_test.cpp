/*
 * Follows actors from being made, through changes of the viewer's distance, to being given back,
 * and checks which model and level they have at each stage. The manager is one shared instance and
 * the known resource names are scripted, so a level without a model of its own has to fall back.
 * Create returns a handler whose guid is later handed to DestoryActor, and ViewFrom lets frames
 * pass before a level is read. Logged errors are part of what is checked.
 */
#include "render/quality/lod/actor_lod_mgr_mirv_base.h"

#include <gmock/gmock.h>

#include "render/quality/lod/actor_lod_group.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace Quarv;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class ActorLods : public RuntimeTest {
protected:
    ActorLods() {
        assets.known = {{"hero.prefab", "hero_lod01.prefab", "hero_arm.prefab", "hero_arm_lod01.prefab"}};
        ActorLODMgrMirv::CreateInstance();
        StreamingLODMgr::Instance()->SetTarget(viewer->GetTransform());
    }

    ActorLODHandler Create(std::uint32_t flag) {
        CreateAcorLODParam param;
        param.pathBase = "hero.prefab";
        param.flag = flag;
        // Records each report of a model in the fixture. The parameters suffix and name hide the
        // members so named, which CreateActorLODH fills in below with the first model.
        param.cbLodObjRefresh = [this](const std::string& suffix, const std::string& name) {
            refreshes.emplace_back(suffix, name);
        };
        return Mgr().CreateActorLODH(param, suffix, name);
    }
    void ViewFrom(float x) {
        viewer->GetTransform()->SetPosition({x, 0, 0});
        frames.StepFrames(2);
    }
    static ActorLODMgrMirvBase& Mgr() { return *ActorLODMgrMirvBase::Instance(); }

    ScriptedResources assets;
    Ref<SceneObject> viewer = SceneObject::Create("Viewer");
    std::string suffix, name;
    std::vector<std::pair<std::string, std::string>> refreshes;
};

TEST_F(ActorLods, LevelsTakeTheFinestKnownModelAndOnlyAChangedModelIsReportedForOthers) {
    for (const std::uint32_t flag : {ActorLODCtrlBase::Flag::IsNPC, ActorLODCtrlBase::Flag::IsPlayer}) {
        SCOPED_TRACE(flag);
        // The second pass meets the same manager, so the reports are emptied and the viewer is
        // brought back to 0 before the player is made.
        refreshes.clear();
        ViewFrom(0);
        const ActorLODHandler actor = Create(flag);
        // The first actor sets the manager up and makes the component that drives it.
        EXPECT_TRUE(StreamingLODMgr::Instance()->IsInit());
        EXPECT_TRUE(StreamingLODManager::instance());
        EXPECT_EQ(suffix, "_lod00");
        EXPECT_EQ(name, "hero.prefab");
        const Ref<ActorLODGroup> group = actor.ctrlBase->Group();
        // No hero_lod02.prefab is among the known names, so level 2 takes over the model of level
        // 1. Level 3 has no model, hence the empty suffix.
        EXPECT_EQ(group->GetAssetName(2), "hero_lod01.prefab");
        EXPECT_EQ(group->GetAssetSuffix(3), "");
        EXPECT_EQ(actor.ctrlBase->GetPartAssetName("hero_arm.prefab"), "hero_arm.prefab");
        // The quality bias starts at 10: the levels switch at 100, 200 and 400 m, 15 m further out when leaving.
        ViewFrom(150);
        EXPECT_EQ(actor.ctrlBase->CurLod(), 1);
        EXPECT_EQ(actor.ctrlBase->GetPartAssetName("hero_arm.prefab"), "hero_arm_lod01.prefab");
        ViewFrom(250);
        EXPECT_EQ(actor.ctrlBase->CurLod(), 2);
        // The first level is reported while the actor is being made, as it comes in from the culled level.
        if (flag == ActorLODCtrlBase::Flag::IsPlayer) {
            EXPECT_THAT(refreshes, ElementsAre(Pair("_lod00", "hero.prefab"), Pair("_lod01", "hero_lod01.prefab"),
                                               Pair("_lod02", "hero_lod01.prefab")));
        } else {
            // Levels 1 and 2 share one model, so the NPC gets no report at the second switch,
            // while the player gets one for each level.
            EXPECT_THAT(refreshes, ElementsAre(Pair("_lod00", "hero.prefab"), Pair("_lod01", "hero_lod01.prefab")));
        }
        Mgr().DestoryActor(actor.guid);
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ActorLods, TheQualitySettingSetsTheMinimumLevelAndTheDistances) {
    ViewFrom(0);
    const ActorLODHandler npc = Create(ActorLODCtrlBase::Flag::IsNPC);
    const ActorLODHandler important = Create(ActorLODCtrlBase::Flag::Important);
    EXPECT_EQ(important.ctrlBase->Group()->Lod()->CheckDisAdjusted().x, 1000000 * 10.0f);

    for (const int type : {0, 1})
        Mgr().SetQualityLodSettings(type, 1, 15, 2);
    ViewFrom(0);
    const LodGroupBase& lod = *npc.ctrlBase->Group()->Lod();
    // The distances scale with the last argument, here 2 in place of 10: 100, 200 and 400 become
    // 20, 40 and 80. The first turns to 0 because level 0 lies below the new minimum level.
    EXPECT_EQ(lod.CheckDisAdjusted(), (Vector4{0, 40, 80, LodGroupBase::MaxCheckDis}));
    EXPECT_EQ(lod.LodLimitMin(), 1);
    EXPECT_EQ(npc.ctrlBase->CurLod(), 1);
    EXPECT_EQ(important.ctrlBase->CurLod(), 1);  // pinned to its minimum level, whatever the distance

    ViewFrom(500000);
    EXPECT_EQ(npc.ctrlBase->CurLod(), 3);
    const ActorLODHandler late = Create(ActorLODCtrlBase::Flag::Important);
    ViewFrom(500000);
    EXPECT_EQ(late.ctrlBase->CurLod(), 1);  // always the quality minimum level
}

TEST_F(ActorLods, AGoneActorsControllerAndGroupObjectServeTheNextOneUnderANewGuid) {
    ViewFrom(0);
    const ActorLODHandler first = Create(ActorLODCtrlBase::Flag::IsNPC);
    EXPECT_EQ(first.guid, 2u);
    const Ref<SceneObject> object = first.ctrlBase->Group()->GetSceneObject();
    EXPECT_EQ(Mgr().RefCounts().size(), 1u);
    Mgr().DestoryActor(first.guid);
    // A guid that is already gone is ignored. The next actor gets a new one, 3 after 2, so an old
    // guid doesn't name the actor that has taken over the controller.
    Mgr().DestoryActor(first.guid);
    EXPECT_THAT(Mgr().RefCounts(), IsEmpty());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(object->GetTransform()->Parent() == StreamingLODManager::instance()->GetTransform());

    // A child left on the parked group object is reported and removed when the object is taken
    // into use again.
    SceneObject::Create("Leftover", object->GetTransform());
    const ActorLODHandler second = Create(ActorLODCtrlBase::Flag::IsNPC);
    EXPECT_EQ(second.guid, 3u);
    EXPECT_EQ(second.ctrlBase, first.ctrlBase);
    EXPECT_TRUE(second.ctrlBase->Group()->GetSceneObject() == object);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform()->ChildCount(), 0);
    EXPECT_THAT(log.errors, ElementsAre("Unreleased ActorLOD ：Leftover"));

    // No reference is held on this model, so giving one back is logged as an error.
    Mgr().DecreaseRefCount(Mgr().FindProto("other.prefab"));
    EXPECT_THAT(log.errors.back(), "proto not refrenced: other.prefab");
    Mgr().Release();
    // Release takes back the actor that was still alive. Both actors used the same controller, so
    // one is free, not two.
    EXPECT_EQ(Mgr().LiveActorCount(), 0);
    EXPECT_EQ(Mgr().FreeActorCount(), 1);
}

}  // namespace
}  // namespace velk::test
