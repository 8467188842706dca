#pragma once

#include "app/events/tables.h"

namespace velk::ZoEGame::Events {

struct Skill {
    static inline SafeAction<> OnSkillsChanged;
    static inline SafeAction<int, float> OnSkillCDStarted;
    static inline SafeAction<int, bool> OnSkillCDReset;
    static inline SafeAction<int, float> OnSkillDownChange;
    static inline SafeAction<int> OnSkillOverlayChanged;
    static inline SafeAction<int> OnSkillForecast;
    static inline SafeAction<int, bool> OnSkillEnd;
    static inline SafeAction<> OnSkillManaChanged;
    static inline SafeAction<int, float> OnSkillSlotCDStarted;
    static inline SafeAction<> OnDefenceListChanged;
    static inline SafeAction<std::int64_t, std::int64_t> OnSkillDamageImmunity;
    static inline SafeAction<std::int64_t> OnAttackTarget;
    static inline SafeAction<bool> OnIsShowSkill;
    static inline SafeAction<bool> OnIsShowSkillCancel;
    static inline SafeAction<int, bool> OnIsShowSkillTips;
    static inline SafeAction<bool> OnSkillConcealMagicChange;
    static inline SafeAction<> HideSkillUIEffect;
    static inline SafeAction<std::int64_t> OnHumanSkillStateChanged;
};

struct VehicleSkill {
    static inline SafeAction<> OnSkillsChanged;
    static inline SafeAction<> OnEnterVehicle;
    static inline SafeAction<> OnDownVehicle;
    static inline SafeAction<> OnVehicleNoCommander;
    static inline SafeAction<const std::string&> OnVehicleReborn;
    static inline SafeAction<> OnDisplaySelfCommand;
    static inline SafeAction<int, float> OnSkillCDStarted;
    static inline SafeAction<int, int, int> OnContinuousSkillChanged;
    static inline SafeAction<int> OnSkillOverlayChanged;
    static inline SafeAction<int> OnSkillForecast;
    static inline SafeAction<int, bool> OnSkillEnd;
    static inline SafeAction<> OnSkillManaChanged;
    static inline SafeAction<int, float> OnSkillSlotCDStarted;
    static inline SafeAction<> OnDefenceListChanged;
    static inline SafeAction<std::int64_t, std::int64_t> OnSkillDamageImmunity;
    static inline SafeAction<std::int64_t> OnAttackTarget;
    static inline SafeAction<bool> OnIsShowSkill;
    static inline SafeAction<> OnEnterFestoonVehicle;
    static inline SafeAction<> OnExitFestoonVehicle;
};

}  // namespace velk::ZoEGame::Events
