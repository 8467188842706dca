/*
 * Checks that each table class reads every listed column into the right field with the right type,
 * and that the writer and the readers agree. SCHEMAS names the columns of each table with a mark
 * for the type. SampleFor turns a mark and a column number into an SQL value and the text it must
 * print as, and the tables are created from those values. After a single install, each first row
 * is read through its class and printed by FieldPrinter, and the result must match in names,
 * types, values and order.
 */
#include "base/text/format.h"
#include "base/text/strings.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/actors/conf_creature.h"
#include "config/tables/actors/conf_creature_spawn_method.h"
#include "config/tables/actors/conf_faction.h"
#include "config/tables/actors/conf_foot_step.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/actors/conf_model_part.h"
#include "config/tables/actors/conf_voice.h"
#include "config/tables/conf_localize.h"
#include "config/tables/conf_localize_wicard.h"
#include "config/tables/conf_param.h"
#include "config/tables/customisation/conf_diy_hair_color_prefab.h"
#include "config/tables/customisation/conf_diy_make_up_define.h"
#include "config/tables/customisation/conf_diy_make_up_pre.h"
#include "config/tables/customisation/conf_diy_part_pre.h"
#include "config/tables/customisation/conf_diy_skin_color_pre.h"
#include "config/tables/customisation/conf_dye_scheme.h"
#include "config/tables/skills/conf_aura_upgrade.h"
#include "config/tables/skills/conf_effect_common_upgrade.h"
#include "config/tables/skills/conf_effect_flexible.h"
#include "config/tables/skills/conf_effect_modifier.h"
#include "config/tables/skills/conf_effect_motion.h"
#include "config/tables/skills/conf_magic_upgrade.h"
#include "config/tables/world/conf_calendar.h"
#include "config/tables/world/conf_camara_animation.h"
#include "config/tables/world/conf_camara_program.h"
#include "config/tables/world/conf_day_night_alternate.h"
#include "config/tables/world/conf_home_creation.h"
#include "config/tables/world/conf_home_creation_grid.h"
#include "config/tables/world/conf_navigation_obstacle.h"
#include "config/tables/world/conf_shi_chen.h"
#include "tests/config/config_test.h"

namespace velk::ZoEGame {
namespace {

/// Notes each field as "name=value", with a mark of its type.
struct FieldPrinter {
    // In the order in which VisitColumns reports the fields, which is part of what is compared.
    std::vector<std::string> fields;

    // The overload is chosen by the C++ type of the field, so a field of the wrong type gets the
    // wrong mark. An int gets none: "sn=1" against "fov:f=3.5".
    void operator()(const char* name, int value) { fields.push_back(Format("{0}={1}", name, value)); }
    void operator()(const char* name, bool value) { fields.push_back(Format("{0}:b={1}", name, value)); }
    void operator()(const char* name, float value) { fields.push_back(Format("{0}:f={1}", name, value)); }
    void operator()(const char* name, double value) { fields.push_back(Format("{0}:d={1}", name, value)); }
    void operator()(const char* name, const ConfigText& value) { fields.push_back(Format("{0}:s={1}", name, value)); }

    template <class Item>
    void operator()(const char* name, const std::vector<Item>& items) {
        // An item that is neither int nor float is marked as text. Only the first item is printed,
        // and at() throws on an empty array, so the samples hold exactly one.
        const char mark = std::is_same_v<Item, int> ? 'I' : std::is_same_v<Item, float> ? 'F' : 'S';
        fields.push_back(Format("{0}:{1}={2}", name, mark, items.at(0)));
    }
};

template <class T>
std::vector<std::string> FieldsOfFirstRow() {
    FieldPrinter printer;
    // Held in a local so that the list, and with it the row, lives until the visit is over.
    const typename T::List rows = T::array();
    T::VisitColumns(*Require(rows, "The table").at(0), printer);
    return printer.fields;
}

struct Schema {
    const char* table;
    // A plain function pointer, so that the readers of unrelated table classes fit into one array.
    std::vector<std::string> (*read)();
    /// As the shipped databases have them. No mark is an int; a capital is an array.
    const char* columns;
};

// The order of the columns counts twice: the table is created in it, and the class must report its
// fields in it. Names are compared letter by letter, so a changed spelling has to be changed here
// and in the table class together.
const Schema SCHEMAS[] = {
    {"conf_AuraUpgrade", &FieldsOfFirstRow<ConfAuraUpgrade>, "sn baseSn Lv sameLiveStyle auraTarget duration"},
    {"conf_Calendar", &FieldsOfFirstRow<ConfCalendar>, "sn dayCount seasonLock:b seasonName:s"},
    {"conf_CamaraAnimation", &FieldsOfFirstRow<ConfCamaraAnimation>,
     "sn des:s fov:f distance:f distanceRange:F distanceSpeed:f horiAngle:f vertAngle:f targetBind:s "
     "targetOffset:F lookForward:b followTime:f"},
    {"conf_CamaraProgram", &FieldsOfFirstRow<ConfCamaraProgram>,
     "sn radius:f radiusRange:F radiusSpeed:f horiAngle:f vertAngleRange:F vertAngle:f rotateSpeed:F FOV:f "
     "targetBind:s targetBindOffset:F Strength:F Start:F"},
    {"conf_Character", &FieldsOfFirstRow<ConfCharacter>,
     "sn classSN className sex classType chooseSN modelSN CreateModelSN CreateModeL CreateModeD FaceModelSN "
     "element elementName AttributeID:I AttributeValue:F speed:f magicGroup rushSpeedPercent:f "
     "spurtSpeedPercent:f rushPerformance:s dashPerformance:s levelupPerformance:s flyingSkill stepSound_run "
     "stepSound_rush occupation:s occupationGray:s occupationLittle:s occupationName:s occupationPicture:s "
     "fightCameraParam headIcon photoIcon bubbleIcon classFeature descerbe:I AttDis:s showSkills:S "
     "diyEnvironment:I diyCreate diyChoose diyDiy sexstr:s classstr:s transJob:I jobIntro distance"},
    {"conf_Creature", &FieldsOfFirstRow<ConfCreature>,
     "sn name:s desc:s title type openType npcType:I gatherType npcAlive:I npcTalk quality level levelType "
     "bloodStickNum hateOpen hateRate superArmor bornAction lifeTime disappearTime modelSn speed:f "
     "patrolSpeed:f faction aiSn triggerDistance:f gatherMagic gatherDrop gatherMax staticTrigger "
     "immuneKnockProcess:b immuneGroup monsterType monsterRank nameDisplay:b bloodDisplay bloodstickType "
     "bloodRadius:f element titlePeculiarRatio:f dropType drop dropWeight dropBagFull:b expDrop expReward:b "
     "cameraParam peetSn FrameTime:f FrameRate:f GlobalFrame:b attrType attrSn passives:I transformationShow:I "
     "standStateValue whetherMark goodTalk badTalk choiceTalk transformationSprint attrMatch npcTalkRadius:f "
     "bornEffect:s talkIcon:s talkText:s isLockTurn passiveMonster special hurtNum:f bgmVoiceSn reduceEvil:b "
     "waySn nameId mapShow"},
    {"conf_CreatureSpawnMethod", &FieldsOfFirstRow<ConfCreatureSpawnMethod>,
     "sn isDisplayInMap isDisplayInMiniMap sceneSn spawnType nameDisplay:b bloodDisplay spawnInternal "
     "isRespawn:b respawnType respawnTimeLifecycle respawnMinTime respawnMaxTime spawnCause creatureSns:I "
     "position:F direction:f spawnNum radius:d randomDir:b moveType moveInterval moveParam wayFinding:b "
     "downFinding:b elementType groupId playerPosition:F playerDirection:f turn grass changeHigh questRadius "
     "npcWay distance totalWar:b randomRoad:b mapOrder"},
    {"conf_DayNightAlternate", &FieldsOfFirstRow<ConfDayNightAlternate>,
     "sn name:s timeInterval:I fadeTime sky:s UIBackgoundImage:s IconRes:s"},
    {"conf_DiyHairColorPrefab", &FieldsOfFirstRow<ConfDiyHairColorPrefab>, "sn isDefault:b modelPart showColor:I"},
    {"conf_DiyMakeUpDefine", &FieldsOfFirstRow<ConfDiyMakeUpDefine>,
     "sn makeUpType param1:F param2:F param3:F defaultTex:s fdefaultColor:F mdefaultColor:F"},
    {"conf_DiyMakeUpPre", &FieldsOfFirstRow<ConfDiyMakeUpPre>,
     "sn resPath:s iconType imgName:s IconColor:I makeUpType color:F smoothness:f param1:s param2:s param3:s "
     "param4:s"},
    {"conf_DiyPartPre", &FieldsOfFirstRow<ConfDiyPartPre>, "sn modelPart IconName:s"},
    {"conf_DiySkinColorPre", &FieldsOfFirstRow<ConfDiySkinColorPre>,
     "sn colorPart isDefault:b showColor:I color:F hdrColor:F smoothness:f transColor:F"},
    {"conf_DyeScheme", &FieldsOfFirstRow<ConfDyeScheme>,
     "sn showColor:I color1:F smoothness1:f color2:F smoothness2:f color3:F smoothness3:f color4:F "
     "smoothness4:f transColor:F"},
    {"conf_EffectCommonUpgrade", &FieldsOfFirstRow<ConfEffectCommonUpgrade>,
     "sn baseSn Lv targetNumber knock hitAura:I casterAura:I"},
    {"conf_EffectFlexible", &FieldsOfFirstRow<ConfEffectFlexible>,
     "sn name:s fixTriggerPosition:b type targetType targetParam1:f targetParam2:f targetParam3:f nparam1 "
     "nparam2 nparam3 nparam4 nparam5 nparam6 fparam1:f fparam2:f fparam3:f fparam4:f fparam5:f fparam6:f "
     "nnparam1:I"},
    {"conf_EffectModifier", &FieldsOfFirstRow<ConfEffectModifier>,
     "sn type effect_sn:I field:s value:f valueString:s valueBoolean:b nnvalue:I notify:b valueChange:F "
     "funType funA:f funMax:f"},
    {"conf_EffectMotion", &FieldsOfFirstRow<ConfEffectMotion>,
     "sn name:s targetType targetParam1:f targetParam2:f targetParam3:f motionPattern timeControl moveSpeed:f "
     "moveTime magicBegin magicEnd magicEndTarget motionInvalidRange"},
    {"conf_Faction", &FieldsOfFirstRow<ConfFaction>,
     "sn relation1 relation2 relation3 relation4 relation5 relation6 relation7 relation8 relation9 relation10 "
     "relation11 relation12 relation13 relation14 relation15"},
    {"conf_FootStep", &FieldsOfFirstRow<ConfFootStep>, "sn VoiceSn"},
    {"conf_HomeCreation", &FieldsOfFirstRow<ConfHomeCreation>,
     "sn tab name pic:s score scoreType openMakeNeed openMakeNumber:I makeNeed:I overlapNum sceneLimit type "
     "res grid:I retract:b itemShow position:F direction:F function functionParam:F pathfind:b"},
    {"conf_HomeCreationGrid", &FieldsOfFirstRow<ConfHomeCreationGrid>,
     "sn length width bottomType bottomIndex:I topType topIndex:I"},
    {"conf_Localize", &FieldsOfFirstRow<ConfLocalize>, "sn str:s replace:F"},
    {"conf_LocalizeWicard", &FieldsOfFirstRow<ConfLocalizeWicard>,
     "sn wildcard:s type man:s woman:s occupation1:s occupation2:s occupation3:s occupation4:s occupation5:s"},
    {"conf_MagicUpgrade", &FieldsOfFirstRow<ConfMagicUpgrade>, "sn baseSn Lv cdTime prepareRatio:I slotCd"},
    {"conf_Model", &FieldsOfFirstRow<ConfModel>,
     "sn asset:s parts:I sex modelSize:f effectSize:f collisionRadius:f collisionHeight:f "
     "collisionHeightDown:f ifShowShadow:b death:s deathTime knockTime headPortrait:s bustPortrait:s "
     "uiModelSize:f uiModelPosition:F uiModelRotation:F winkCount winkInterval:f winkRate headUIMove:I "
     "effStrickenSize:f challengeTowerSize:f"},
    {"conf_ModelPart", &FieldsOfFirstRow<ConfModelPart>, "sn asset:s part dyeScheme"},
    {"conf_NavigationObstacle", &FieldsOfFirstRow<ConfNavigationObstacle>,
     "sn sceneSn desc:s tag layerName:s effect:S effectScale:F effectPosition:F isHitEffect enableAct:S "
     "disableAct:S obstacleType position:F scale:F rotation:F"},
    {"conf_Param", &FieldsOfFirstRow<ConfParam>, "sn:s value:s"},
    {"conf_ShiChen", &FieldsOfFirstRow<ConfShiChen>, "sn timeInterval:I name:s Description:s Descriptions:s"},
    {"conf_Voice", &FieldsOfFirstRow<ConfVoice>, "sn eventName:s bank:s type exParameter:s exParameterValue"},
};

struct Sample {
    // An SQL literal, placed as it is in the select that creates the table.
    std::string sql;
    // What FieldPrinter must write after the equals sign once the value has been read back.
    std::string printed;
};

/// A value that tells column `n`, which is below 128, from all others of its table.
Sample SampleFor(char mark, int n) {
    switch (mark) {
        // There are only two values, so odd columns are true and even ones false; neighbouring
        // bools at least differ.
        case 'b': return {ToText(n % 2), ToText(n % 2 == 1)};
        // The tiny last digit is lost in a float but kept in a double. Column 7 stores
        // 7.5000000001, and a float field must print 7.5 where a double field prints the number in
        // full.
        case 'f': return {Format("{0}.5000000001", n), Format("{0}.5", n)};
        case 'd': return {Format("{0}.5000000001", n), Format("{0}.5000000001", n)};
        case 's': return {Format("'t{0}'", n), Format("t{0}", n)};
        // A blob with a count of 1 and one 4-byte integer, low byte first. Column 10 becomes
        // 01000000 0A000000 and prints 10.
        case 'I': return {Format("x'01000000{0:x2}000000'", n), ToText(n)};
        // Here n is put into the second-lowest byte of a float whose top byte is 47. With n = 0
        // that float is 32768, and at this size one step of that byte is worth exactly 1, so
        // column 5 prints 32773.
        case 'F': return {Format("x'0100000000{0:x2}0047'", n), ToText(32768 + n)};
        // A count of 1, a length of 1 and one byte with the value n. As n is below 128, the byte
        // is a complete UTF-8 character by itself.
        case 'S': return {Format("x'0100000001{0:x2}'", n), std::string(1, static_cast<char>(n))};
        // Columns without a mark are integers and stand for their own number.
        default: return {ToText(n), ToText(n)};
    }
}

using ConfigTables = test::ConfigTest;

TEST_F(ConfigTables, ReadEveryFieldFromItsOwnColumn) {
    std::vector<std::vector<std::string>> expected;
    for (const Schema& schema : SCHEMAS) {
        std::vector<std::string> cells;
        std::vector<std::string>& fields = expected.emplace_back();
        for (const std::string& column : Split(schema.columns, " ")) {
            // The mark is the last letter after a colon; a column without one takes the default
            // branch. Numbers start at 1, which keeps 0 out of the integer samples, so a field
            // left at zero is noticed.
            const Sample sample = SampleFor(Contains(column, ":") ? column.back() : 'i', 1 + std::ssize(cells));
            cells.push_back(sample.sql);
            // The column text already has the form that FieldPrinter writes. The third column of
            // conf_CamaraAnimation, "fov:f", stores 3.5000000001 and is expected as "fov:f=3.5".
            fields.push_back(column + "=" + sample.printed);
        }
        // The select gives the columns none of the field names, so the classes must find their
        // values by position. The extra column at the end must not disturb them.
        content.Execute(Format("create table {0} as select {1}, 'a further column'", schema.table, Join(cells, ",")));
    }
    // Install takes the bytes that the content has at this moment, so all tables must be written
    // before it.
    Install();

    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(SCHEMAS[i].read(), expected[i]) << SCHEMAS[i].table;
}

TEST_F(ConfigTables, TheWriterStoresOnlyWhatCanBeReadBack) {
    // Row 1 mixes the cases that are easily confused: a text left unset, an empty text, and an
    // empty item inside an array.
    content.Add<ConfNavigationObstacle>({{.sn = 1, .layerName = "", .effect = {"", "火"}, .scale = {0.1f}}})
        .Add<ConfDiyHairColorPrefab>({ConfDiyHairColorPrefab(1, true, 2, {3, -4})});
    // A second row with the key 1 is refused, and the lookup below still finds the first.
    EXPECT_THROW(content.Add<ConfNavigationObstacle>({{.sn = 1}}), SqliteDriver::SqliteException);
    // 2048 floats need 4 + 2048 * 4 = 8196 bytes, and the decoder gets at most 2047 floats out of
    // a blob. The writer therefore throws instead of storing an array that could not be read.
    EXPECT_THROW(content.Add<ConfNavigationObstacle>({{.sn = 2, .scale = std::vector<float>(2048)}}),
                 ArgumentException);
    Install();

    const auto obstacle = ConfNavigationObstacle::Get(1);
    ASSERT_TRUE(obstacle);
    // Left unset, the text is stored as NULL and comes back as nullopt; the empty layerName below
    // stays an empty text.
    EXPECT_EQ(obstacle->desc, std::nullopt);
    EXPECT_EQ(obstacle->layerName, "");
    EXPECT_THAT(obstacle->effect, testing::ElementsAre("", "火"));
    EXPECT_THAT(obstacle->scale, testing::ElementsAre(0.1f));
    EXPECT_TRUE(ConfDiyHairColorPrefab::Get(1)->isDefault);
    // Negative items must survive the blob as well.
    EXPECT_THAT(ConfDiyHairColorPrefab::Get(1)->showColor, testing::ElementsAre(3, -4));
}

}  // namespace
}  // namespace velk::ZoEGame
