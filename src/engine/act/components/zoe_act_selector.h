#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "base/wire/field_table.h"
#include "engine/act/zoe_act_component.h"

namespace velk::ZoEngine::Implement {

/// How a condition compares its value; any other number acts as `GREATER`.
enum class CompareType : std::int32_t { LESS = -1, EQULE = 0, GREATER = 1 };

/// One test of a selector branch: a value named by table, row and field, compared with `CompareValue`.
class ActSelectorCondition {
public:
    /// Empty: the condition holds without asking.
    std::string TableName;
    std::int32_t TableSN = 0;
    std::string FieldName;
    float CompareValue = 0;
    /// A `CompareType`.
    std::int32_t CompareTypeValue = 0;
    mutable int memoizedSerializedSize = -1;

    bool IsInitialized() const { return true; }
    /// Whether `value` passes the comparison.
    bool Holds(float value) const;

    void MergeFrom(CodedInputStream& input);
    void WriteTo(CodedOutputStream& output) const;
    int SerializedSize() const;
    int CalcSerializedSize() const;
};

/// One branch of a selector: the act to play when all its conditions hold.
class ActSelectorData {
public:
    using GetValue = FunctionRef<float(const std::string& tableName, int tableSN, const std::string& fieldName)>;

    Repeated<ActSelectorCondition> Conditions;
    std::string ActName;
    mutable int memoizedSerializedSize = -1;

    bool IsInitialized() const { return true; }
    /// True when no condition fails; one without a table name is passed over.
    bool CheckValue(GetValue getValue) const;

    void MergeFrom(CodedInputStream& input);
    void WriteTo(CodedOutputStream& output) const;
    int SerializedSize() const;
    int CalcSerializedSize() const;
};

/// Branches: when it fires, plays on the same owner the act of the first branch whose conditions hold, and from
/// then on passes its own act's breaks, stops and speed changes on to that act, for as long as that play lasts.
class ZoEActSelector : public ZoEActComponent {
public:
    /// The branches, in order. Named so since `ActSelectorData` is the type's name.
    Repeated<ActSelectorData> m_ActSelectorData;

    /// The skill-modified value that the owner's query gives; 0 without one.
    float GetModifierValue(const std::string& tableName, int tableSN, const std::string& fieldName);

    ActType GetActType() const override { return ActType::ActSelector; }
    void OnTrigger() override;
    void OnBreak() override;
    void PreLoad() override {}
    void GetResAsset(OrderedSet<std::string>& /*setRes*/) override {}
    void OnDestroyAct(bool isForce) override;
    void OnActSpeedChanged() override;
    void WriteTo(CodedOutputStream& output) override;
    void MergeFrom(CodedInputStream& input) override;
    int CalcSerializedSize() override;

private:
    /// The act it started, while that play lasts: null once the act has gone back to its pool.
    std::shared_ptr<ZoEEntityAct> PlayedAct() const;

    std::weak_ptr<ZoEEntityAct> mPlayedAct;
    std::uint64_t m_playedGeneration = 0;
};

}  // namespace velk::ZoEngine::Implement
