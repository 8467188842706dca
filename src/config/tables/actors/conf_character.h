/*
 * Builds the row type of the character table from a single list of columns. The list is a macro
 * that applies another macro, `COLUMN`, to the type and name of each column, and `VELK_CONFIG_ROW`
 * receives it together with the struct and the table name. Adding or removing a column therefore
 * means editing one entry of the list.
 */
#pragma once

#include "config/loader/config_row.h"

namespace velk::ZoEGame {

// Mind the types where names mislead: `className` and `elementName` are numbers, while
// `occupationName`, `sexstr` and `classstr` are texts. Each line but the last must end in a
// backslash, and a `//` comment inside would swallow all the columns after it, since lines are
// joined before comments are removed.
#define VELK_COLUMNS(COLUMN)                     \
    COLUMN(int, sn)                              \
    COLUMN(int, classSN)                         \
    COLUMN(int, className)                       \
    COLUMN(int, sex)                             \
    COLUMN(int, classType)                       \
    COLUMN(int, chooseSN)                        \
    COLUMN(int, modelSN)                         \
    COLUMN(int, CreateModelSN)                   \
    COLUMN(int, CreateModeL)                     \
    COLUMN(int, CreateModeD)                     \
    COLUMN(int, FaceModelSN)                     \
    COLUMN(int, element)                         \
    COLUMN(int, elementName)                     \
    COLUMN(std::vector<int>, AttributeID)        \
    COLUMN(std::vector<float>, AttributeValue)   \
    COLUMN(float, speed)                         \
    COLUMN(int, magicGroup)                      \
    COLUMN(float, rushSpeedPercent)              \
    COLUMN(float, spurtSpeedPercent)             \
    COLUMN(ConfigText, rushPerformance)          \
    COLUMN(ConfigText, dashPerformance)          \
    COLUMN(ConfigText, levelupPerformance)       \
    COLUMN(int, flyingSkill)                     \
    COLUMN(int, stepSound_run)                   \
    COLUMN(int, stepSound_rush)                  \
    COLUMN(ConfigText, occupation)               \
    COLUMN(ConfigText, occupationGray)           \
    COLUMN(ConfigText, occupationLittle)         \
    COLUMN(ConfigText, occupationName)           \
    COLUMN(ConfigText, occupationPicture)        \
    COLUMN(int, fightCameraParam)                \
    COLUMN(int, headIcon)                        \
    COLUMN(int, photoIcon)                       \
    COLUMN(int, bubbleIcon)                      \
    COLUMN(int, classFeature)                    \
    COLUMN(std::vector<int>, descerbe)           \
    COLUMN(ConfigText, AttDis)                   \
    COLUMN(std::vector<std::string>, showSkills) \
    COLUMN(std::vector<int>, diyEnvironment)     \
    COLUMN(int, diyCreate)                       \
    COLUMN(int, diyChoose)                       \
    COLUMN(int, diyDiy)                          \
    COLUMN(ConfigText, sexstr)                   \
    COLUMN(ConfigText, classstr)                 \
    COLUMN(std::vector<int>, transJob)           \
    COLUMN(int, jobIntro)                        \
    COLUMN(int, distance)

/// A playable character. `sex` is 1 for male, and `classSN` runs from 1 to 5.
struct ConfCharacter {
    // The list is passed by name and expanded here, so the `#undef` has to stay below this line.
    VELK_CONFIG_ROW(ConfCharacter, "conf_Character", VELK_COLUMNS)
};

#undef VELK_COLUMNS

}  // namespace velk::ZoEGame
