/*
 * Holds display priorities, costumes and month cards as records in protocol-buffer encoding. Each
 * record keeps its values in flagged fields or lists, and its FIELDS table drives the reading,
 * writing, resetting and debug output that it inherits from Record. A getter gives the stored
 * value whether or not it is present, so test the matching Has method first where absence matters.
 */
#pragma once

#include "net/protocol/record.h"

namespace velk::ZoEGame::Message {

/// Which look an actor shows first. A number from the wire is kept even when it has no name here.
enum class EWearShowPriority : std::int32_t { WEAR_FASHION = 1, WEAR_GOD_WEAPON, WEAR_EQUIP };

class DWearShowPriority final : public Record<DWearShowPriority> {
public:
    EWearShowPriority Weapon() const { return weapon_.value; }
    bool HasWeapon() const { return weapon_.present; }
    void SetWeapon(EWearShowPriority value) { weapon_.Set(value); }

    EWearShowPriority Clothes() const { return clothes_.value; }
    bool HasClothes() const { return clothes_.present; }
    void SetClothes(EWearShowPriority value) { clothes_.Set(value); }

private:
    // Record needs this to reach the private FIELDS table.
    friend Record<DWearShowPriority>;

    // The enum starts at 1, so a zero would name no look. With this start value Weapon() gives
    // WEAR_FASHION on a new record while HasWeapon() is still false.
    Flagged<EWearShowPriority> weapon_{EWearShowPriority::WEAR_FASHION};
    Flagged<EWearShowPriority> clothes_{EWearShowPriority::WEAR_FASHION};

    // The table stands below the fields because its initializer sees only members declared above
    // it. The numbers identify the fields on the wire, so changing one breaks the exchange with
    // the other side. The names keep their trailing underscore, as PrintKeyValue leaves out a
    // field without it.
    static constexpr FieldTable FIELDS{
        WireField(1, "weapon_", &DWearShowPriority::weapon_),
        WireField(2, "clothes_", &DWearShowPriority::clothes_),
    };
};

/// One colour slot of a costume.
class DExteriorColor final : public Record<DExteriorColor> {
public:
    int Pos() const { return pos_.value; }
    bool HasPos() const { return pos_.present; }
    void SetPos(int value) { pos_.Set(value); }

    // A list has no Has method, since the list itself tests false when it is absent.
    const Repeated<int>& ColorSnsList() const { return colorSns_; }
    // Finish edits through this reference before the record is measured, as the remembered size
    // would not count a colour added later.
    Repeated<int>& ColorSnsList() { return colorSns_; }
    void SetColorSnsList(Repeated<int> list) { colorSns_ = std::move(list); }

    int ColorUse() const { return colorUse_.value; }
    bool HasColorUse() const { return colorUse_.present; }
    void SetColorUse(int value) { colorUse_.Set(value); }

private:
    friend Record<DExteriorColor>;

    Flagged<int> pos_;
    Repeated<int> colorSns_;
    Flagged<int> colorUse_;

    static constexpr FieldTable FIELDS{
        WireField(1, "pos_", &DExteriorColor::pos_),
        WireField(2, "colorSns_", &DExteriorColor::colorSns_),
        WireField(3, "colorUse_", &DExteriorColor::colorUse_),
    };
};

/// A costume.
class DExterior final : public Record<DExterior> {
public:
    int Sn() const { return sn_.value; }
    bool HasSn() const { return sn_.present; }
    void SetSn(int value) { sn_.Set(value); }

    bool Wear() const { return wear_.value; }
    // Tells a costume sent as not worn from one whose state was not sent.
    bool HasWear() const { return wear_.present; }
    void SetWear(bool value) { wear_.Set(value); }

    std::int64_t ExpiredTime() const { return expiredTime_.value; }
    bool HasExpiredTime() const { return expiredTime_.present; }
    void SetExpiredTime(std::int64_t value) { expiredTime_.Set(value); }

    const Repeated<std::shared_ptr<DExteriorColor>>& ColorDataList() const { return colorData_; }
    // The elements are shared pointers, so a change to one colour record shows wherever it is
    // held.
    Repeated<std::shared_ptr<DExteriorColor>>& ColorDataList() { return colorData_; }
    void SetColorDataList(Repeated<std::shared_ptr<DExteriorColor>> list) { colorData_ = std::move(list); }

    int AwardLevel() const { return awardLevel_.value; }
    bool HasAwardLevel() const { return awardLevel_.present; }
    void SetAwardLevel(int value) { awardLevel_.Set(value); }

    bool RedPoint() const { return redPoint_.value; }
    bool HasRedPoint() const { return redPoint_.present; }
    void SetRedPoint(bool value) { redPoint_.Set(value); }

private:
    friend Record<DExterior>;

    Flagged<int> sn_;
    Flagged<bool> wear_;
    Flagged<std::int64_t> expiredTime_;
    Repeated<std::shared_ptr<DExteriorColor>> colorData_;
    Flagged<int> awardLevel_;
    Flagged<bool> redPoint_;

    // A wire tag is the field number times eight plus the wire type: redPoint_, a varint of type
    // 0, has 6 * 8 + 0 = 48. Numbers up to 15 fit a one-byte tag.
    static constexpr FieldTable FIELDS{
        WireField(1, "sn_", &DExterior::sn_),
        WireField(2, "wear_", &DExterior::wear_),
        WireField(3, "expiredTime_", &DExterior::expiredTime_),
        WireField(4, "colorData_", &DExterior::colorData_),
        WireField(5, "awardLevel_", &DExterior::awardLevel_),
        WireField(6, "redPoint_", &DExterior::redPoint_),
    };
};

// Without lists, Reset clears only the presence flags here: the three getters go on giving the old
// numbers.
class DMonthCard final : public Record<DMonthCard> {
public:
    int Sn() const { return sn_.value; }
    bool HasSn() const { return sn_.present; }
    void SetSn(int value) { sn_.Set(value); }

    std::int64_t EndTime() const { return endTime_.value; }
    bool HasEndTime() const { return endTime_.present; }
    void SetEndTime(std::int64_t value) { endTime_.Set(value); }

    std::int64_t LastRewardTime() const { return lastRewardTime_.value; }
    bool HasLastRewardTime() const { return lastRewardTime_.present; }
    void SetLastRewardTime(std::int64_t value) { lastRewardTime_.Set(value); }

private:
    friend Record<DMonthCard>;

    Flagged<int> sn_;
    Flagged<std::int64_t> endTime_;
    Flagged<std::int64_t> lastRewardTime_;

    static constexpr FieldTable FIELDS{
        WireField(1, "sn_", &DMonthCard::sn_),
        WireField(2, "endTime_", &DMonthCard::endTime_),
        WireField(3, "lastRewardTime_", &DMonthCard::lastRewardTime_),
    };
};

}  // namespace velk::ZoEGame::Message
