/*
 * Checks how act files are read from bytes, how component types are numbered and named, and how
 * debug hooks are called, all without a running world. Files are spelled out byte by byte or built
 * with the writer, then parsed into a fresh act whose fields and logged errors are examined. The
 * debug tool is one shared instance, so its test has to clear the handlers it registers.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "base/wire/coded_stream.h"
#include "engine/act/act_fields.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/zoe_act_debug_tool.h"
#include "engine/act/zoe_entity_act.h"
#include "tests/support/log_capture.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::HasSubstr;

Bytes Of(std::initializer_list<int> values) {
    Bytes bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// The name is set before parsing because the error message quotes it. Damaged input does not throw
// out of here; it is logged, and the act is returned with what was read.
std::shared_ptr<ZoEEntityAct> Parsed(ByteView bytes) {
    auto act = std::make_shared<ZoEEntityAct>();
    act->ActName = "skill_a";
    act->ParseAct(bytes);
    return act;
}

TEST(ActFile, ReadsTheHeaderInMilliseconds) {
    // Three little-endian integers: 0x03E8 is 1000 ms, 0x01F4 is 500 ms, and the last is a
    // component count of zero.
    const auto act = Parsed(Of({0xE8, 0x03, 0, 0, 0xF4, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(act->LifeTime, 1.0f);
    EXPECT_FLOAT_EQ(act->EndOffsetTime, 0.5f);
    EXPECT_EQ(act->GetComponentCount(), 0);

    // The life is signed: four 0xFF bytes are -1 ms, not a huge positive time.
    EXPECT_FLOAT_EQ(Parsed(Of({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}))->LifeTime, -0.001f);
}

TEST(ActFile, ReportsDamageOnceAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        Bytes file;
    };
    // The header promises one component; the bytes then give type 16 and a length of 0x7FFFFFF8.
    // Added to the 20 bytes already read, that length would exceed the largest 32-bit signed
    // integer, so a bounds check must not rely on the plain sum.
    Bytes lateHugeLength = ActFileWriter(2, 0).SetCount(1).Finish();
    for (const int byte : {16, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0x7F})
        lateHugeLength.push_back(static_cast<std::uint8_t>(byte));
    const Case cases[] = {
        {"eight bytes", Of({0xE8, 0x03, 0, 0, 0xF4, 0x01, 0, 0})},
        {"a count of 2^31-1 over nothing", ActFileWriter(2, 0).SetCount(0x7FFFFFFF).Finish()},
        {"a refused type", ActFileWriter(2, 0).AddRaw(16, {}).Finish()},
        {"type 0", ActFileWriter(2, 0).AddRaw(0, {}).Finish()},
        {"a negative type", ActFileWriter(2, 0).AddRaw(-5, {}).Finish()},
        {"type 34", ActFileWriter(2, 0).AddRaw(34, {}).Finish()},
        {"a length near 2^31", lateHugeLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, in place before parsing, makes the count of one error
        // belong to that case alone.
        test::LogCapture log;
        const auto act = Parsed(c.file);
        EXPECT_EQ(act->GetComponentCount(), 0);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_THAT(log.errors[0], HasSubstr("Parse ACT Error:skill_a,"));
    }
    // The eight-byte file breaks off before the count, yet both times read ahead of the break are
    // kept.
    EXPECT_FLOAT_EQ(Parsed(cases[0].file)->LifeTime, 1.0f);
    EXPECT_FLOAT_EQ(Parsed(cases[0].file)->EndOffsetTime, 0.5f);
}

TEST(ActFile, ReadsLittleEndianIntegersInsideTheBytes) {
    const Bytes bytes = Of({0x78, 0x56, 0x34, 0x12, 0xFF});
    EXPECT_EQ(ZoEEntityAct::ReadInt32(bytes, 0), 0x12345678);
    // Four bytes from offset 2 would need six in total and there are five, so the read is refused
    // instead of running past the end.
    EXPECT_THROW(ZoEEntityAct::ReadInt32(bytes, 2), FormatException);
    EXPECT_THROW(ZoEEntityAct::ReadInt32(bytes, -1), FormatException);
}

TEST(ActFile, FactoryRefusesNumbersWithoutAClass) {
    for (const int number : {0, 16, 34, -1, 1 << 30}) {
        SCOPED_TRACE(number);
        // A try block is used so that the exception's parameter name can be checked too; the
        // failure line is reached only if the call returns.
        try {
            ZoEActComponent::GetZoeAct(static_cast<ActType>(number));
            ADD_FAILURE() << "no exception";
        } catch (const ArgumentOutOfRangeException& refused) {
            EXPECT_EQ(refused.ParamName, "type");
        }
    }
}

TEST(ActFile, NestedVectorsReadMissingFieldsAsZero) {
    // Starts at 5 in each axis so that a field left over from before the merge would be noticed.
    struct Holder {
        Vector3 at{5, 5, 5};
    };
    constexpr FieldTable FIELDS{WireField(4, "at", &Holder::at)};
    // Field 4, length 5: a nested message with only X = 2.
    const Bytes bytes = Of({0x22, 0x05, 0x0D, 0x00, 0x00, 0x00, 0x40});
    // 0x22 is field 4 with a length, (4 << 3) | 2, and 0x0D is field 1 as four fixed bytes, (1 <<
    // 3) | 5. Y and Z are absent and must become 0, not stay 5.
    CodedInputStream input(bytes);
    Holder holder;
    FIELDS.Merge(holder, input);
    EXPECT_EQ(holder.at, Vector3(2, 0, 0));

    // The stream writes into a buffer of fixed size, so Size has to be asked first and must agree
    // with Write.
    Bytes written(static_cast<std::size_t>(FIELDS.Size(holder)));
    CodedOutputStream output(written);
    FIELDS.Write(holder, output);
    // Tag and length take 2 bytes and each axis 1 + 4, so 2 + 3 * 5 = 17: axes that are zero are
    // written as well.
    EXPECT_EQ(written.size(), 17u);
    CodedInputStream again(written);
    Holder read;
    FIELDS.Merge(read, again);
    EXPECT_EQ(read.at, holder.at);
}

TEST(ActFile, VectorEqualityLeavesOutHeight) {
    // Heights of 5 and 9 are ignored, while a difference in z alone is enough to tell two points
    // apart.
    EXPECT_TRUE(Vector3Extension::EqualsVector3({1, 5, 2}, Vector3(1, 9, 2)));
    EXPECT_FALSE(Vector3Extension::EqualsVector3({1, 5, 2}, Vector3(1, 5, 3)));
}

TEST(ActFile, TypesAreNamedByTheirEnumerators) {
    EXPECT_EQ(ActTypeName(ActType::ActorSound), "ActorSound");
    EXPECT_EQ(ActTypeName(ActType::AdjustBindHeight), "AdjustBindHeight");
    // A number without an enumerator falls back to its decimal digits.
    EXPECT_EQ(ActTypeName(static_cast<ActType>(77)), "77");
}

}  // namespace
}  // namespace velk::ZoEngine::Implement

namespace velk::ZoEngine {
namespace {

TEST(ActDebugTool, RunsEveryHandlerOfAHookInOrderUntilCleared) {
    ZoEActDebugTool& tool = *ZoEActDebugTool::Instance();
    std::vector<std::string> calls;
    tool.RegisterActTriggerFunc(
        ActType::Event, [&](const std::vector<Value>& values) { calls.push_back("a" + values[0].As<std::string>()); });
    tool.RegisterActTriggerFunc(ActType::Event, [&](const std::vector<Value>&) { calls.push_back("b"); });
    tool.RegisterPlayActFunc([&](const std::vector<Value>&) { calls.push_back("play"); });
    tool.DoActTriggerFunc(ActType::Event, {Value("1")});
    // Neither this hook nor the stop hook below has a handler; calling them must simply do
    // nothing.
    tool.DoActTriggerFunc(ActType::ActorSound, {});
    tool.DoPlayActFunc({});
    tool.DoStopActFunc({});
    EXPECT_THAT(calls, testing::ElementsAre("a1", "b", "play"));
    // The handlers hold references to the local list and the tool outlives this test, so they must
    // be removed before it returns. The count staying at 3 proves they are gone.
    tool.Clear();
    tool.DoActTriggerFunc(ActType::Event, {Value("2")});
    tool.DoPlayActFunc({});
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace velk::ZoEngine
