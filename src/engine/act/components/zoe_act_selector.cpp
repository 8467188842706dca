/*
 * Picks one act out of a list at the trigger and plays it on the same owner. Entries are tried in
 * order; their conditions compare values queried through the actor with fixed numbers. The played
 * act is held weakly, with the generation it had at the start, and breaks, stops and speed changes
 * are passed on to it while that generation lasts. Two records of act names, one for the current
 * call stack and one carried by the acts within a frame, keep selectors from starting each other
 * in a circle.
 */
#include "engine/act/components/zoe_act_selector.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/math/scalar.h"
#include "engine/act/act_fields.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/scene/time.h"

namespace velk {

/// The selector's messages are held by value and read into new elements.
template <class Message>
struct ActMessageCodec {
    static int Size(int number, const Message& message) {
        return CodedOutputStream::NestedSize(number, static_cast<std::size_t>(message.SerializedSize()));
    }

    // The length goes ahead of the content, so the size must be known before the message is
    // written.
    static void Write(CodedOutputStream& output, int number, const Message& message) {
        output.BeginNested(number, message.SerializedSize());
        message.WriteTo(output);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, Message& message) {
        // A tag with another wire type is refused before anything is read from the message.
        if (tag != MakeTag(number, WireType::LengthDelimited))
            return false;
        input.ReadNested([&] { message.MergeFrom(input); });
        return true;
    }
};

// An explicit specialization must be declared before its first use, so these two stay above the
// field tables.
template <>
struct FieldCodec<ZoEngine::Implement::ActSelectorCondition>
    : ActMessageCodec<ZoEngine::Implement::ActSelectorCondition> {};
template <>
struct FieldCodec<ZoEngine::Implement::ActSelectorData> : ActMessageCodec<ZoEngine::Implement::ActSelectorData> {};

}  // namespace velk

namespace velk::ZoEngine::Implement {
namespace {

constexpr FieldTable CONDITION_FIELDS{WireField(1, "TableName", &ActSelectorCondition::TableName),
                                      WireField(2, "TableSN", &ActSelectorCondition::TableSN),
                                      WireField(3, "FieldName", &ActSelectorCondition::FieldName),
                                      WireField(4, "CompareValue", &ActSelectorCondition::CompareValue),
                                      WireField(5, "CompareTypeValue", &ActSelectorCondition::CompareTypeValue)};
constexpr FieldTable DATA_FIELDS{WireField(1, "Conditions", &ActSelectorData::Conditions),
                                 WireField(2, "ActName", &ActSelectorData::ActName)};
constexpr auto SELECTOR_FIELDS =
    ActFields<ZoEActSelector>(WireField(4, "ActSelectorData", &ZoEActSelector::m_ActSelectorData));

/// The acts that selectors are starting on the current call stack: one that comes round again would recurse
/// without end.
std::vector<std::string>& ActsBeingStarted() {
    static std::vector<std::string> names;
    return names;
}

[[maybe_unused]] const bool registered = [] {
    TypeBuilder<ZoEActSelector> type("ZoEngine.Implement.ZoEActSelector");
    type.Base<ZoEActComponent>();
    DescribeActFields(type, SELECTOR_FIELDS);
    return true;
}();

template <class Message>
int Memoised(const Message& message) {
    // A negative value marks a size not yet computed.
    return message.memoizedSerializedSize >= 0 ? message.memoizedSerializedSize : message.CalcSerializedSize();
}

}  // namespace

bool ActSelectorCondition::Holds(float value) const {
    switch (static_cast<CompareType>(CompareTypeValue)) {
        case CompareType::LESS: return value < CompareValue;
        case CompareType::EQULE: return Math::Approximately(value, CompareValue);
        // Numbers other than those of LESS and EQULE land here too. With a CompareValue of 3, a
        // value of 3 fails here and in LESS.
        default: return value > CompareValue;
    }
}

void ActSelectorCondition::MergeFrom(CodedInputStream& input) {
    CONDITION_FIELDS.Merge(*this, input);
}

void ActSelectorCondition::WriteTo(CodedOutputStream& output) const {
    CONDITION_FIELDS.Write(*this, output);
}

int ActSelectorCondition::SerializedSize() const {
    return Memoised(*this);
}

int ActSelectorCondition::CalcSerializedSize() const {
    return memoizedSerializedSize = CONDITION_FIELDS.Size(*this);
}

bool ActSelectorData::CheckValue(GetValue getValue) const {
    // No conditions means a match, and so does an empty list or one whose conditions have no
    // TableName; such an entry at the end of the list serves as the default.
    if (!Conditions)
        return true;
    return std::ranges::all_of(*Conditions, [&](const ActSelectorCondition& condition) {
        return condition.TableName.empty() ||
               condition.Holds(getValue(condition.TableName, condition.TableSN, condition.FieldName));
    });
}

void ActSelectorData::MergeFrom(CodedInputStream& input) {
    DATA_FIELDS.Merge(*this, input);
}

void ActSelectorData::WriteTo(CodedOutputStream& output) const {
    DATA_FIELDS.Write(*this, output);
}

int ActSelectorData::SerializedSize() const {
    return Memoised(*this);
}

int ActSelectorData::CalcSerializedSize() const {
    return memoizedSerializedSize = DATA_FIELDS.Size(*this);
}

float ZoEActSelector::GetModifierValue(const std::string& tableName, int tableSN, const std::string& fieldName) {
    const ZoEActorEntity* actor = GetActor();
    if (!actor)
        return 0;
    const IZoEActorEntity::SkillModifyData query = actor->OnGetSkillModifyData();
    // Without an actor or a query, conditions are tested against 0, so a test for less than 1
    // still holds.
    return query ? query(tableName, tableSN, fieldName) : 0;
}

void ZoEActSelector::OnTrigger() {
    ZoEActComponent::OnTrigger();
    if (!m_ActSelectorData || m_ActSelectorData->empty()) {
        SetEnable(false);
        return;
    }
    const auto getValue = [this](const std::string& table, int row, const std::string& field) {
        return GetModifierValue(table, row, field);
    };
    // The first match wins, so a narrower entry must stand before a wider one.
    const auto chosen = std::ranges::find_if(*m_ActSelectorData, [&](const ActSelectorData& data) {
        return !data.ActName.empty() && data.CheckValue(getValue);
    });
    if (chosen == m_ActSelectorData->end())
        return;
    const std::string& name = chosen->ActName;
    ComponentObject* const owner = EntityAct ? EntityAct->Owner() : nullptr;
    if (!owner)
        return;
    // An act that selectors start from one another within one frame, at once or in the same pass of the owner.
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::string> chain;
    // A chain from an earlier frame is dropped, so acts may start each other in turn across
    // frames.
    if (EntityAct->SelectorChainFrame == frame)
        chain = EntityAct->SelectorChain;
    auto& started = ActsBeingStarted();
    // If act A plays B, B carries the chain [A], and B's selector is refused A in the same frame.
    // The chain is set only after PlayOn returns; for triggers that run inside PlayOn the started
    // list does this job.
    if (std::ranges::find(started, name) != started.end() || std::ranges::find(chain, name) != chain.end()) {
        SetErrorMsg("The act " + name + " would start itself again within the frame; it is not played.");
        return;
    }
    chain.push_back(EntityAct->ActName.value_or(""));
    started.push_back(name);
    // Takes the name off on every way out, an exception included; nested starts unwind in reverse
    // order, so the last name is the right one.
    struct Unwind {
        ~Unwind() { ActsBeingStarted().pop_back(); }
    } unwind;
    const auto played = ZoEEntityAct::PlayOn(*owner, name, std::nullopt, false, 0, 1, 1);
    played->SelectorChainFrame = frame;
    played->SelectorChain = std::move(chain);
    mPlayedAct = played;
    m_playedGeneration = played->Generation();
    SetEnable(false);
}

void ZoEActSelector::OnBreak() {
    ZoEActComponent::OnBreak();
    if (const auto played = PlayedAct())
        played->Break();
}

void ZoEActSelector::OnDestroyAct(bool isForce) {
    if (const auto played = PlayedAct())
        played->Stop();
    mPlayedAct.reset();
    ZoEActComponent::OnDestroyAct(isForce);
}

void ZoEActSelector::OnActSpeedChanged() {
    ZoEActComponent::OnActSpeedChanged();
    if (const auto played = PlayedAct(); played && EntityAct)
        played->SetActSpeed(EntityAct->ActSpeed);
}

// The act object can still be alive but in use for another play; a changed generation gives null,
// so that play is not broken or stopped by mistake.
std::shared_ptr<ZoEEntityAct> ZoEActSelector::PlayedAct() const {
    auto played = mPlayedAct.lock();
    return played && played->Generation() == m_playedGeneration ? played : nullptr;
}

void ZoEActSelector::WriteTo(CodedOutputStream& output) {
    SELECTOR_FIELDS.Write(*this, output);
}

void ZoEActSelector::MergeFrom(CodedInputStream& input) {
    SELECTOR_FIELDS.Merge(*this, input);
}

int ZoEActSelector::CalcSerializedSize() {
    return memoizedSerializedSize = SELECTOR_FIELDS.Size(*this);
}

}  // namespace velk::ZoEngine::Implement
