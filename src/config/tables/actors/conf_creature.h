/*
 * Describes one kind of creature as a row whose columns are written once, as pairs of type and
 * name. The pairs form a macro list, which the struct hands to `VELK_CONFIG_ROW` along with its
 * table. The list's name is the same in the other row headers, so it is defined just before the
 * struct and undefined right after it; a source file can then include several of these headers
 * without one list clashing with another.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// Flags come in two forms: `nameDisplay`, `dropBagFull`, `expReward` and a few others are bool,
// but `isLockTurn`, `hateOpen` and `bloodDisplay` are int and can hold more than two values. The
// `ConfigText` columns, such as `name`, `bornEffect` and `talkText`, can be without a value when
// the cell is NULL, so test them before dereferencing. `nameId` is a number and separate from the
// text `name`.
#define VELK_COLUMNS(COLUMN)                     \
    COLUMN(int, sn)                              \
    COLUMN(ConfigText, name)                     \
    COLUMN(ConfigText, desc)                     \
    COLUMN(int, title)                           \
    COLUMN(int, type)                            \
    COLUMN(int, openType)                        \
    COLUMN(std::vector<int>, npcType)            \
    COLUMN(int, gatherType)                      \
    COLUMN(std::vector<int>, npcAlive)           \
    COLUMN(int, npcTalk)                         \
    COLUMN(int, quality)                         \
    COLUMN(int, level)                           \
    COLUMN(int, levelType)                       \
    COLUMN(int, bloodStickNum)                   \
    COLUMN(int, hateOpen)                        \
    COLUMN(int, hateRate)                        \
    COLUMN(int, superArmor)                      \
    COLUMN(int, bornAction)                      \
    COLUMN(int, lifeTime)                        \
    COLUMN(int, disappearTime)                   \
    COLUMN(int, modelSn)                         \
    COLUMN(float, speed)                         \
    COLUMN(float, patrolSpeed)                   \
    COLUMN(int, faction)                         \
    COLUMN(int, aiSn)                            \
    COLUMN(float, triggerDistance)               \
    COLUMN(int, gatherMagic)                     \
    COLUMN(int, gatherDrop)                      \
    COLUMN(int, gatherMax)                       \
    COLUMN(int, staticTrigger)                   \
    COLUMN(bool, immuneKnockProcess)             \
    COLUMN(int, immuneGroup)                     \
    COLUMN(int, monsterType)                     \
    COLUMN(int, monsterRank)                     \
    COLUMN(bool, nameDisplay)                    \
    COLUMN(int, bloodDisplay)                    \
    COLUMN(int, bloodstickType)                  \
    COLUMN(float, bloodRadius)                   \
    COLUMN(int, element)                         \
    COLUMN(float, titlePeculiarRatio)            \
    COLUMN(int, dropType)                        \
    COLUMN(int, drop)                            \
    COLUMN(int, dropWeight)                      \
    COLUMN(bool, dropBagFull)                    \
    COLUMN(int, expDrop)                         \
    COLUMN(bool, expReward)                      \
    COLUMN(int, cameraParam)                     \
    COLUMN(int, peetSn)                          \
    COLUMN(float, FrameTime)                     \
    COLUMN(float, FrameRate)                     \
    COLUMN(bool, GlobalFrame)                    \
    COLUMN(int, attrType)                        \
    COLUMN(int, attrSn)                          \
    COLUMN(std::vector<int>, passives)           \
    COLUMN(std::vector<int>, transformationShow) \
    COLUMN(int, standStateValue)                 \
    COLUMN(int, whetherMark)                     \
    COLUMN(int, goodTalk)                        \
    COLUMN(int, badTalk)                         \
    COLUMN(int, choiceTalk)                      \
    COLUMN(int, transformationSprint)            \
    COLUMN(int, attrMatch)                       \
    COLUMN(float, npcTalkRadius)                 \
    COLUMN(ConfigText, bornEffect)               \
    COLUMN(ConfigText, talkIcon)                 \
    COLUMN(ConfigText, talkText)                 \
    COLUMN(int, isLockTurn)                      \
    COLUMN(int, passiveMonster)                  \
    COLUMN(int, special)                         \
    COLUMN(float, hurtNum)                       \
    COLUMN(int, bgmVoiceSn)                      \
    COLUMN(bool, reduceEvil)                     \
    COLUMN(int, waySn)                           \
    COLUMN(int, nameId)                          \
    COLUMN(int, mapShow)

/// A kind of creature.
struct ConfCreature {
    // A column type must not contain a bare comma: `std::vector<int>` is one macro argument, but
    // `std::map<int, int>` would be split in two at its comma and break the expansion.
    VELK_CONFIG_ROW(ConfCreature, "conf_Creature", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
