#include "engine/act/zoe_entity_act.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/zoe_root.h"
#include "fuzz/support/target.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk::ZoEngine::Implement {

// A downloaded act file is read, then played to its end (or for a few seconds) on an owner, then pooled and
// played again from the pool.
VELK_FUZZ_TARGET(input) {
    static test::FrameDriver frames;
    test::ScriptedResources resources;
    ZoERoot::IsEditor = false;
    ZoEEntityAct::ClearPool();

    auto parsed = std::make_shared<ZoEEntityAct>();
    parsed->ActName = "fuzz";
    parsed->ParseAct(input, false);

    const auto owner = std::make_shared<ComponentObject>();
    for (int play = 0; play < 2; ++play) {
        const auto act = ZoEEntityAct::PlayOn(*owner, "fuzz", std::nullopt, play == 1, 0, 1, 1);
        act->AddTarget(nullptr);
        for (int frame = 0; frame < 40 && !act->LifeOver; ++frame) {
            frames.Step(0.125);
            owner->Update();
        }
        act->Break();
        act->Stop();
        owner->Update();
    }
    owner->OnDestroy();
    ZoEEntityAct::ClearPool();
}

}  // namespace velk::ZoEngine::Implement
