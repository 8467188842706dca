// Writes the sample's configuration database to the file that its one argument names.

#include "actor_record.h"
#include "base/io/file.h"
#include "characters.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/actors/conf_voice.h"
#include "config/tables/conf_localize.h"
#include "config/tables/conf_param.h"
#include "config/tables/world/conf_home_creation.h"
#include "config/tables/world/conf_home_creation_grid.h"
#include "config/writer/config_writer.h"
#include "logic/hero.h"

namespace {

/// The valley's rows: the lobby's way into it.
void AddValleyRows(velk::ConfigWriter& writer) {
    writer.Add<velk::ZoEGame::ConfLocalize>({{7, "Enter the valley  进入山谷"}});
}

/// The settings screen's texts, rows 301 to 307.
void AddSettingsRows(velk::ConfigWriter& writer) {
    writer.Add<velk::ZoEGame::ConfLocalize>({{301, "Graphics quality  画质"},
                                             {302, "Ultra high  极高"},
                                             {303, "High  高"},
                                             {304, "Medium  中"},
                                             {305, "Low  低"},
                                             {306, "Ultra low  极低"},
                                             {307, "Back  返回"}});
}

/// The cut-scene's title, row 310.
void AddCutsceneRows(velk::ConfigWriter& writer) {
    writer.Add<velk::ZoEGame::ConfLocalize>({{310, "The Valley of Pines  松谷"}});
}

/// The hero's sounds in the valley, by their rows of the Voice table: the footsteps that his walk's events name, the
/// rain, the music and his skill.
void AddHeroSounds(velk::ConfigWriter& writer) {
    writer.Add<velk::ZoEGame::ConfVoice>({{2, "event:/Valley/Footstep", "Valley", 0, "", 0},
                                          {3, "event:/Valley/Rain", "Valley", 0, "", 0},
                                          {4, "event:/Valley/Music", "Valley", 0, "", 0},
                                          {5, "event:/Valley/Skill", "Valley", 0, "", 0}});
}

/// The table that can be placed on the home grid: its item, its footprint of two cells by one and its model.
void AddHomeRows(velk::ConfigWriter& writer) {
    using namespace velk::ZoEGame;
    constexpr int TABLE = 1001;
    ConfHomeCreation table{};
    table.sn = TABLE;
    table.tab = 1;
    table.type = 3;
    table.res = TABLE;
    table.grid = {TABLE};
    table.retract = true;
    table.pathfind = true;
    writer.Add<ConfHomeCreation>({table});
    writer.Add<ConfHomeCreationGrid>({{TABLE, 2, 1, 1, {}, 0, {}}});
    ConfModel model{};
    model.sn = TABLE;
    model.asset = "HomeTable.prefab";
    model.modelSize = 1;
    writer.Add<ConfModel>({model});
}

/// The hero's character and the valley's other actors': their models with their capsules, their walking paces and the
/// hero's skill. An actor's coarser levels of detail are found by its model's name.
void AddCharacterRows(velk::ConfigWriter& writer) {
    using namespace velk::ZoEGame;
    struct Character {
        int sn;
        const char* model;
        float pace;
    };
    constexpr int FIRST_MODEL = 1;
    std::vector<Character> characters{{sample::HERO_CHARACTER, "Hero.prefab", 4}};
    for (std::size_t i = 0; i < sample::ACTOR_CHARACTERS.size(); ++i)
        characters.push_back({sample::ACTOR_CHARACTERS[i], sample::ACTOR_MODELS[i], sample::ACTOR_WALK_SPEED});
    std::vector<ConfCharacter> characterRows;
    std::vector<ConfModel> modelRows;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        ConfModel model{};
        model.sn = FIRST_MODEL + static_cast<int>(i);
        model.asset = characters[i].model;
        model.modelSize = 1;
        model.collisionRadius = 0.35f;
        model.collisionHeight = 2;
        modelRows.push_back(model);
        ConfCharacter character{};
        character.sn = characters[i].sn;
        character.modelSN = model.sn;
        character.speed = characters[i].pace;
        characterRows.push_back(character);
    }
    characterRows.front().showSkills = {sample::Hero::SKILL};
    writer.Add<ConfModel>(modelRows);
    writer.Add<ConfCharacter>(characterRows);
}

}  // namespace

int main(int argc, char** argv) {
    using velk::ZoEGame::ConfLocalize;
    if (argc != 2)
        return 2;
    velk::ConfigWriter writer;
    // Buttons click with sound 1; the windows' own sounds are none.
    writer.Add<velk::ZoEGame::ConfParam>({{"SAMPLE_ACCOUNT", "Wanderer"},
                                          {"Audio_UI_CommonBtn", "1"},
                                          {"Audio_UI_CommonTip_Open", "0"},
                                          {"Audio_UI_CommonTip_Close", "0"},
                                          {"Audio_UI_flip_open", "0"},
                                          {"Audio_UI_full_open", "0"},
                                          {"Audio_UI_LoginCreatRoleBGM", "0"},
                                          {"MDEFLT_MIN_DIST_3D", "3"},
                                          {"MDEFLT_MAX_DIST_3D", "12"},
                                          {"MESSAGE_GET_ITEM_SOUND_REGION", "1.2"},
                                          {"GET_ITEM_AUDIO_ARR", "5"},
                                          {"OTHER_PLAYER_SOUND_REDUCE", "0.5"}});
    writer.Add<velk::ZoEGame::ConfVoice>({{1, "event:/UI/Click", "UI", 0, "", 0}});
    AddHeroSounds(writer);
    writer.Add<ConfLocalize>({{1, "Servers  服务器"},
                              {2, "Teahouse  茶馆"},
                              {3, "Gate sentry  守卫"},
                              {4, "Welcome to {0}, {1}"},
                              {5, "Open"},
                              {6, "Closed"}});
    AddSettingsRows(writer);
    AddCutsceneRows(writer);
    AddHomeRows(writer);
    AddCharacterRows(writer);
    AddValleyRows(writer);
    velk::File::Replace(argv[1], writer.ToBytes());
}
