#pragma once

#include "config/sqlite_load.h"
#include "config/tables/actors/conf_model.h"
#include "config/tables/world/conf_home_creation.h"
#include "config/tables/world/conf_home_creation_grid.h"
#include "config/writer/config_writer.h"

namespace velk::test {

/// Item rows of the tests, by sn.
enum HomeItem {
    RUG = 10,
    /// 4 x 2, open on top, with path finding.
    TABLE = 20,
    VASE = 30,
    /// 2 x 1, capped on top.
    BENCH = 40,
    /// 2 x 2, standing on its diagonal cells 0 and 3.
    STOOL = 41,
    /// 2 x 3 with a production area of margin 2.
    OVEN = 50,
    /// 2 x 2 rug with an entrance circle at its centre.
    DOOR = 60,
    /// Fixed at (1, 0, 2), yaw 100.
    WELL = 70,
    ODD_TYPE = 80,
    NO_GRID_LIST = 90,
    MISSING_GRID_ROW = 91,
    /// Its footprint row is -2 x 0.
    NEGATIVE_SIZE = 92,
};

inline ZoEGame::ConfHomeCreation Item(int sn, int type, int grid, int tab = 1) {
    ZoEGame::ConfHomeCreation row{};
    row.sn = sn;
    row.tab = tab;
    row.type = type;
    row.res = 1;
    row.grid = {grid};
    row.retract = true;
    return row;
}

inline ZoEGame::ConfHomeCreationGrid Footprint(int sn, int length, int width, int topType,
                                               std::vector<int> topIndex = {}, int bottomType = 1,
                                               std::vector<int> bottomIndex = {}) {
    return {sn, length, width, bottomType, std::move(bottomIndex), topType, std::move(topIndex)};
}

/// Loads the home's rows as the configuration database.
inline void WriteHomeRows() {
    ZoEGame::ConfHomeCreation table = Item(TABLE, 3, 200), oven = Item(OVEN, 3, 500, 2), door = Item(DOOR, 2, 100, 3);
    table.pathfind = true;
    oven.function = 2;
    oven.functionParam = {2, 0, 0};
    oven.retract = false;
    door.function = 1;
    door.functionParam = {0, 0, 0};
    ZoEGame::ConfHomeCreation well = Item(WELL, 5, 0), noList = Item(NO_GRID_LIST, 3, 0);
    well.position = {1, 0, 2};
    well.direction = {0, 100, 0};
    noList.grid.clear();
    ConfigWriter writer;
    writer.Add<ZoEGame::ConfHomeCreation>({Item(RUG, 2, 100), table, Item(VASE, 4, 300), Item(BENCH, 3, 400),
                                           Item(STOOL, 3, 410), oven, door, well, Item(ODD_TYPE, 9, 100), noList,
                                           Item(MISSING_GRID_ROW, 3, 999), Item(NEGATIVE_SIZE, 3, 920)});
    writer.Add<ZoEGame::ConfHomeCreationGrid>(
        {Footprint(100, 2, 2, 1), Footprint(200, 4, 2, 2, {0, 1, 2, 3, 4, 5, 6, 7}), Footprint(300, 1, 1, 0),
         Footprint(400, 2, 1, 0), Footprint(410, 2, 2, 1, {}, 2, {0, 3}), Footprint(500, 2, 3, 0),
         Footprint(920, -2, 0, 0)});
    ZoEGame::ConfModel box{};
    box.sn = 1;
    box.asset = "box.prefab";
    box.modelSize = 1;
    writer.Add<ZoEGame::ConfModel>({box});
    SQLiteLoad::OnLoadFileFromStreamingAsset(writer.ToBytes());
}

}  // namespace velk::test
