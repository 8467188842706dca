#pragma once

namespace velk::AIBT {

/// The events that trees handle. Only `ON_TIMER` is fired here; the game logic fires the others.
struct BTEventId {
    static constexpr int ON_BORN = 1;
    static constexpr int ON_IDLE = 2;
    static constexpr int ON_FIGHT = 3;
    static constexpr int ON_GO_HOME = 4;
    /// With the timer's name.
    static constexpr int ON_TIMER = 10;
    static constexpr int ON_CAST_MAGIC = 11;
};

/// The blackboard keys that trees share.
struct BlackBoardKey {
    static constexpr const char* SEARCH_CD = "search_cd";
    static constexpr const char* ATTACK_INTERVAL = "attack_interval";
    static constexpr const char* FIGHT_TARGET = "fight_target";
    static constexpr const char* SKILL_SELECTED = "skill_selected";
    static constexpr const char* ENTER_FIGHT_PREPARE = "enter_fight_prepare";
    static constexpr const char* GO_HOME_PREPARE = "go_home_prepare";
    static constexpr const char* GOING_HOME = "going_home";
    static constexpr const char* GO_FORT_POS = "GO_FORT_POS";
    static constexpr const char* CANT_WALK_POS = "CANT_WALK_POS";
    static constexpr const char* NO_SKILL_USABLE = "NO_SKILL_USABLE";
};

}  // namespace velk::AIBT
