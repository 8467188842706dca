/*
 * Writes components with ActFileWriter, parses the result with ParseAct, and checks both the bytes
 * and the values that come back. Records use the protobuf wire form, in which a tag holds the
 * field number times 8 plus the wire type. RecordOf supplies the raw bytes and ReadBack the parsed
 * component, so a round trip can be compared without knowing the component's class. The later
 * tests feed handmade messages through AddRaw, to separate what the reader skips from what ends
 * the parse.
 */
#include <gmock/gmock.h>

#include "base/wire/coded_stream.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_actor_visible.h"
#include "engine/act/components/zoe_act_animator.h"
#include "engine/act/components/zoe_act_event.h"
#include "engine/act/components/zoe_act_pause_effect.h"
#include "engine/act/components/zoe_act_selector.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/zoe_entity_act.h"
#include "tests/support/log_capture.h"

namespace velk::ZoEngine::Implement {
namespace {

/// The record of one component, as the writer frames it.
Bytes RecordOf(ZoEActComponent& component) {
    // In a file with one component, 20 bytes come before its message. What is left is the message
    // alone, with no framing, which the size checks below rely on.
    const Bytes file = ActFileWriter(1, 0).Add(component).Finish();
    return {file.begin() + 20, file.end()};
}

std::shared_ptr<ZoEActComponent> ReadBack(ZoEActComponent& component) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->ParseAct(ActFileWriter(1, 0).Add(component).Finish());
    EXPECT_EQ(act->GetComponentCount(), 1);
    // GetComponent throws for an index at or past the count, so a parse that yields nothing fails
    // here instead of returning null.
    return act->GetComponent(0);
}

// The values differ from the defaults so that a field missed in reading would fall back to its
// default and change the bytes when written again. Negative integers and text outside ASCII are
// included because their encoded length is easy to get wrong.
std::vector<std::shared_ptr<ZoEActComponent>> Changed() {
    auto sound = std::make_shared<ZoEActSound>();
    sound->SoundSN = -7;
    sound->Volume = 0.5f;
    sound->MaxTime = 2;
    sound->StopOnDestroy = false;
    sound->MinDist = 3;
    sound->MaxDist = 30;
    auto animator = std::make_shared<ZoEActAnimator>();
    animator->ActionTrigger = "攻击";
    animator->Loop = true;
    animator->AnimatorAlwaysMode = true;
    auto scale = std::make_shared<ZoEActActorScale>();
    scale->Scale = {2, 0, -1};
    scale->EnableFadeEffect = true;
    scale->KeepStatus = true;
    scale->FadeInTime = 0.25f;
    scale->FadeOutTime = 0.75f;
    scale->KeepStatusAfterDeath = true;
    auto visible = std::make_shared<ZoEActActorVisible>();
    visible->Visible = true;
    visible->AvatarType = -1;
    visible->ForceAttach = true;
    visible->AttachName = "wing";
    auto stop = std::make_shared<ZoEActPauseEffect>();
    stop->TimeScale = 0;
    auto selector = std::make_shared<ZoEActSelector>();
    ActSelectorData branch;
    branch.ActName = "next";
    ActSelectorCondition condition;
    condition.TableName = "T";
    condition.TableSN = -3;
    condition.FieldName = "F";
    condition.CompareValue = 1.5f;
    condition.CompareTypeValue = -1;
    branch.Conditions.emplace().push_back(condition);
    selector->m_ActSelectorData.emplace().push_back(branch);
    // The second branch stays at its defaults, with no condition list, next to one whose list is
    // filled.
    selector->m_ActSelectorData->push_back(ActSelectorData());
    std::vector<std::shared_ptr<ZoEActComponent>> all{sound, animator, scale, visible, stop, selector};
    for (const auto& component : all) {
        component->TriggerTime = 1.25f;
        component->LocalLifeTime = -2;
        component->EditorOnly = true;
    }
    return all;
}

TEST(ActRecords, ReadBackWhatIsWrittenAndSizeWhatTheyWrite) {
    for (const auto& component : Changed()) {
        SCOPED_TRACE(ActTypeName(component->GetActType()));
        const Bytes record = RecordOf(*component);
        const auto read = ReadBack(*component);
        EXPECT_EQ(read->GetActType(), component->GetActType());
        // Comparing the rewritten bytes covers the fields particular to a class without a cast for
        // each one.
        EXPECT_EQ(RecordOf(*read), record);
        EXPECT_FLOAT_EQ(read->TriggerTime, 1.25f);
        EXPECT_TRUE(read->EditorOnly);
    }
    // Negative integers take ten bytes; every default is written too.
    ZoEActSound sound;
    // A one-byte tag plus the value: 5 for a float, 2 for a bool or a zero integer, 36 bytes in
    // total.
    EXPECT_EQ(RecordOf(sound).size(), 5u + 5 + 2 + 2 + 5 + 5 + 2 + 5 + 5);
    // Writing has stored the size, so it is set to -1 to force a new count. SoundSN -1 then takes
    // 1 + 10 = 11 bytes instead of 2.
    sound.memoizedSerializedSize = -1;
    sound.SoundSN = -1;
    EXPECT_EQ(sound.CalcSerializedSize(), 5 + 5 + 2 + 11 + 5 + 5 + 2 + 5 + 5);
}

TEST(ActRecords, NewComponentsHaveTheirDefaults) {
    ZoEActSound sound;
    EXPECT_FLOAT_EQ(sound.Volume, 1);
    EXPECT_TRUE(sound.StopOnDestroy);
    EXPECT_FLOAT_EQ(sound.MinDist, -1);
    EXPECT_EQ(ZoEActActorScale().Scale, Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(ZoEActPauseEffect().TimeScale, 1);
    EXPECT_EQ(ZoEActActorVisible().AvatarType, 0);
    // -1 means that no size has been worked out yet.
    EXPECT_EQ(sound.memoizedSerializedSize, -1);
}

TEST(ActRecords, UnknownFieldsAndWrongWireTypesAreSkipped) {
    // An unknown fixed32 field 8, then field 1 as a float, then field 4 of the sound given as fixed32 instead of a
    // varint, then a 64-bit field 10.
    const Bytes message{0x45, 1, 2, 3, 4, 0x0D, 0, 0, 0x80, 0x3F, 0x25, 9, 9, 9, 9, 0x51, 1, 2, 3, 4, 5, 6, 7, 8};
    // In the message above, 0x45 is 8 * 8 + 5, 0x0D is 1 * 8 + 5, 0x25 is 4 * 8 + 5 and 0x51 is 10
    // * 8 + 1. The bytes 0, 0, 0x80, 0x3F are 1.0 in little-endian order. Skipping has to consume
    // exactly 4 or 8 bytes, or the next tag would be read from the wrong place.
    auto act = std::make_shared<ZoEEntityAct>();
    act->ParseAct(ActFileWriter(1, 0).AddRaw(10, message).Finish());
    const auto sound = std::dynamic_pointer_cast<ZoEActSound>(act->GetComponent(0));
    EXPECT_FLOAT_EQ(sound->TriggerTime, 1);
    EXPECT_EQ(sound->SoundSN, 0);
}

TEST(ActRecords, EventRecordsReadNothingAndTheNextRecordIsFound) {
    // Read as fields, this would set TriggerTime to 1 and then break off inside a varint. An event
    // reads none of it, so the time stays 0 and the next record is found by the record's length.
    const Bytes garbage{0x0D, 0, 0, 0x80, 0x3F, 0xFF, 0xFF};
    ZoEActSound sound;
    sound.SoundSN = 9;
    auto act = std::make_shared<ZoEEntityAct>();
    act->ParseAct(ActFileWriter(1, 0).AddRaw(28, garbage).Add(sound).Finish());
    ASSERT_EQ(act->GetComponentCount(), 2);
    EXPECT_FLOAT_EQ(act->GetComponent(0)->TriggerTime, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<ZoEActSound>(act->GetComponent(1))->SoundSN, 9);
}

TEST(ActRecords, MalformedMessagesEndTheParseAtTheirRecord) {
    struct Case {
        const char* name;
        Bytes message;
    };
    // The tags 0x20 to 0x27 are all field 4 with differing wire types. 0xFF announces another
    // varint byte that does not come, 0x7F claims 127 bytes where one is left, and the cut float
    // has two of its four bytes.
    const Case cases[] = {
        {"a cut varint", {0x20, 0xFF}},
        {"wire type 6", {0x26, 1}},
        {"wire type 7", {0x27, 1}},
        {"an end-group tag", {0x24}},
        {"a nested length past the record", {0x22, 0x7F, 0x0D}},
        {"a cut float", {0x0D, 0, 0}},
    };
    ZoEActSound good;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the error count starts from zero.
        test::LogCapture log;
        auto act = std::make_shared<ZoEEntityAct>();
        // The broken record sits between two good ones. A count of 1 shows that it is not kept and
        // that the one after it is not reached.
        act->ParseAct(ActFileWriter(1, 0).Add(good).AddRaw(12, c.message).Add(good).Finish());
        EXPECT_EQ(act->GetComponentCount(), 1);
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST(ActRecords, BadUtf8ReadsAsReplacementCharacters) {
    // Field 4 as a string of three bytes. 0xFF cannot occur in UTF-8, so it alone is replaced and
    // its neighbours survive.
    const Bytes message{0x22, 3, 'a', 0xFF, 'b'};
    auto act = std::make_shared<ZoEEntityAct>();
    act->ParseAct(ActFileWriter(1, 0).AddRaw(11, message).Finish());
    EXPECT_EQ(std::dynamic_pointer_cast<ZoEActAnimator>(act->GetComponent(0))->ActionTrigger, "a\uFFFDb");
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
