/*
 * Builds act files in memory and times parsing them, running a frame of playing acts, and
 * replaying an act. Parsing is set against generated protobuf classes reading the same records,
 * the frame against direct calls to the same components, and the replay against making, parsing,
 * playing and removing a new act. The mixed file serves parsing and replay, the file of steady
 * components serves the frame.
 */
#include <memory>
#include <vector>

#include "act_records.pb.h"
#include "bench/support/comparison.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_actor_visible.h"
#include "engine/act/components/zoe_act_animator.h"
#include "engine/act/components/zoe_act_selector.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/zoe_root.h"

namespace velk::bench {
namespace {

using namespace ZoEngine::Implement;

/// Twenty records of five kinds, about 1.5 KB.
Bytes TwentyRecords() {
    ActFileWriter writer(3, 0);
    for (int i = 0; i < 4; ++i) {
        ZoEActSound sound;
        sound.TriggerTime = 0.1f * static_cast<float>(i);
        sound.SoundSN = 100'200 + i;
        sound.MaxTime = 1.5f;
        writer.Add(sound);

        ZoEActAnimator animator;
        animator.TriggerTime = 0.2f;
        animator.ActionTrigger = "Attack_Combo_Heavy_0" + std::to_string(i);
        animator.Loop = i % 2 == 0;
        writer.Add(animator);

        ZoEActActorScale scale;
        scale.Scale = {1.2f, 1.2f, 1.2f};
        scale.EnableFadeEffect = true;
        scale.FadeInTime = 0.3f;
        scale.FadeOutTime = 0.3f;
        writer.Add(scale);

        ZoEActActorVisible visible;
        visible.AvatarType = 4;
        visible.ForceAttach = true;
        visible.AttachName = "weapon_trail_right_hand";
        writer.Add(visible);

        ZoEActSelector selector;
        // The list is an optional, so it must be given a value before the branches are pushed
        // through it below.
        selector.m_ActSelectorData.emplace();
        for (int branch = 0; branch < 2; ++branch) {
            ActSelectorData data;
            data.ActName = "skill_branch_heavy_" + std::to_string(branch);
            for (int c = 0; c < 2; ++c) {
                // The first condition of a branch creates the optional list and the second is
                // appended to it. A selector thus carries two branches of two conditions.
                ActSelectorCondition condition;
                condition.TableName = "SkillModifier";
                condition.TableSN = 3000 + c;
                condition.FieldName = "DamageRate";
                condition.CompareValue = 10;
                condition.CompareTypeValue = 1;
                (data.Conditions ? *data.Conditions : data.Conditions.emplace()).push_back(condition);
            }
            selector.m_ActSelectorData->push_back(data);
        }
        writer.Add(selector);
    }
    return writer.Finish();
}

// Reads four bytes, lowest first: 0A 00 00 00 gives 10, and FF FF FF FF gives -1. The top byte is
// made unsigned before its shift, so that a value of 128 or more is not shifted into the sign bit
// of an int. There is no bounds check, so four bytes must be left from the given place.
std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
    return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

/// The same framing, each message read by the generated classes.
std::vector<std::unique_ptr<google::protobuf::MessageLite>> ParseGenerated(const Bytes& file) {
    std::vector<std::unique_ptr<google::protobuf::MessageLite>> messages;
    // The record count is at byte 8 and the first record at byte 12.
    const std::int32_t count = Int32At(file, 8);
    std::size_t p = 12;
    for (std::int32_t i = 0; i < count; ++i) {
        // A record is its type, its length and then that many bytes of message. With a length of
        // 20 at p = 12, the message starts at 32 - 12 = 20 and the next record at 12 + 8 + 20 =
        // 40.
        const std::int32_t type = Int32At(file, p);
        const std::int32_t length = Int32At(file, p + 4);
        std::unique_ptr<google::protobuf::MessageLite> message;
        switch (type) {
            case 10: message = std::make_unique<generated::ActSound>(); break;
            case 11: message = std::make_unique<generated::ActAnimator>(); break;
            case 12: message = std::make_unique<generated::ActActorScale>(); break;
            case 15: message = std::make_unique<generated::ActActorVisible>(); break;
            // TwentyRecords writes five kinds, so whatever is not one of the four above is a
            // selector. A sixth kind would need a case of its own, or it would be parsed as the
            // wrong message.
            default: message = std::make_unique<generated::ActSelector>(); break;
        }
        message->ParseFromArray(file.data() + p + 8, length);
        messages.push_back(std::move(message));
        p += 8 + static_cast<std::size_t>(length);
    }
    return messages;
}

/// An act of fifteen components that stay at work each frame.
Bytes FifteenWorking() {
    ActFileWriter writer(-1, 0);
    for (int i = 0; i < 5; ++i) {
        ZoEActSound sound;
        sound.SoundSN = 7;
        writer.Add(sound);
        ZoEActActorScale scale;
        writer.Add(scale);
        ZoEActActorVisible visible;
        visible.AvatarType = 3;
        writer.Add(visible);
    }
    return writer.Finish();
}

}  // namespace

VELK_BENCHMARK(ActParse) {
    const Bytes file = TwentyRecords();
    Report("act file of " + std::to_string(file.size()) + " bytes");
    Compare(
        {.target = 1.2},
        [&] {
            // A new act for each pass, so that parsing starts from nothing, as it does on the
            // generated side.
            ZoEEntityAct act;
            act.ParseAct(ByteView(file));
            benchmark::DoNotOptimize(act.GetComponentCount());
        },
        [&] { benchmark::DoNotOptimize(ParseGenerated(file).size()); });
}

VELK_BENCHMARK(ActFrame) {
    ZoEngine::ZoERoot::IsEditor = false;
    const Bytes file = FifteenWorking();
    std::vector<std::shared_ptr<ComponentObject>> actors;
    std::vector<std::shared_ptr<ZoEActComponent>> components;
    // 200 actors with 3 acts of 15 components make 9,000 components.
    for (int a = 0; a < 200; ++a) {
        auto actor = std::make_shared<ComponentObject>();
        for (int i = 0; i < 3; ++i) {
            auto act = std::make_shared<ZoEEntityAct>();
            act->ParseAct(ByteView(file));
            actor->AddComponent(act);
            act->Play();
            // The range is built from separate calls, so ListComponent must give the same list
            // each time. The pointers are shared with the act: the baseline updates these very
            // components, not copies, and both sides advance the same state.
            components.insert(components.end(), act->ListComponent().begin(), act->ListComponent().end());
        }
        actors.push_back(std::move(actor));
    }
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            for (const auto& actor : actors)
                actor->Update();
        },
        [&] {
            for (const auto& component : components)
                component->UpdateAct();
        });
}

VELK_BENCHMARK(ActReplay) {
    ZoEngine::ZoERoot::IsEditor = false;
    const Bytes file = TwentyRecords();
    auto owner = std::make_shared<ComponentObject>();
    {
        auto first = std::make_shared<ZoEEntityAct>();
        // PlayOn below is given this name and no bytes, so the act must be named and parsed before
        // the timing starts.
        first->ActName = "replay";
        first->ParseAct(ByteView(file), false);
    }
    const auto playToEnd = [&](const std::shared_ptr<ZoEEntityAct>& act) {
        // The owner's update belongs to the timed pass here, where the baseline takes its act off
        // the owner with DelComponent.
        act->Stop();
        owner->Update();
    };
    Compare(
        {.target = 0.2, .noAllocation = true},
        [&] { playToEnd(ZoEEntityAct::PlayOn(*owner, "replay", std::nullopt, false, 0, 1, 1)); },
        [&] {
            auto act = std::make_shared<ZoEEntityAct>();
            act->ParseAct(ByteView(file));
            owner->AddComponent(act);
            act->Play();
            act->Stop();
            owner->DelComponent(act);
        });
    // The pool is static and would outlast the owner, so it is emptied here and not left to later
    // benchmarks.
    ZoEEntityAct::ClearPool();
}

}  // namespace velk::bench
