/*
 * Turns the input into up to eight pairs of item and footprint rows, writes them to an in-memory
 * configuration database and loads it as the game would. Pieces are then created from the items on
 * a 12 by 9 grid turned by 90 degrees. Those that can be built are kept, each is picked up by a
 * package and cancelled, and at last they are removed before the grid goes.
 */
#include "base/io/binary.h"
#include "config/sqlite_load.h"
#include "config/tables/world/conf_home_creation.h"
#include "config/tables/world/conf_home_creation_grid.h"
#include "config/writer/config_writer.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_common.h"
#include "features/home/pieces/build_factory.h"
#include "features/home/pieces/build_target_package.h"
#include "fuzz/support/target.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

using namespace ZoEGame;

// The first byte modulo 6 gives a length of 0 to 5, and each entry is a signed byte. A leading 8,
// for instance, gives two entries from -128 to 127.
std::vector<int> IntList(BinaryReader& reader) {
    std::vector<int> list(reader.Read<std::uint8_t>() % 6);
    for (int& value : list)
        value = reader.Read<std::int8_t>();
    return list;
}

}  // namespace

/// Item and footprint rows made of the fuzzer's bytes (types, sizes and index lists of any value, empty lists), whose
/// pieces are placed, moved in packages, cancelled and removed on a small turned grid.
VELK_FUZZ_TARGET(input) {
    FrameLoop::RunFrame();
    BinaryReader reader(input);
    std::vector<ConfHomeCreation> items;
    std::vector<ConfHomeCreationGrid> footprints;
    try {
        while (items.size() < 8 && reader.Remaining() > 0) {
            ConfHomeCreation item{};
            // Serial numbers start at 1 and follow the position in the list, so item and footprint
            // of one round share a number.
            item.sn = static_cast<int>(items.size()) + 1;
            item.type = reader.Read<std::int8_t>();
            item.grid = IntList(reader);
            item.retract = reader.Read<std::uint8_t>() % 2;
            item.function = reader.Read<std::int8_t>() % 4;
            item.functionParam = {static_cast<float>(reader.Read<std::int8_t>()), 0, 0};
            // Stored before the footprint is read: input that ends inside the footprint leaves one
            // item without a footprint row, while input that ends inside the item drops that item.
            items.push_back(item);
            ConfHomeCreationGrid footprint{};
            footprint.sn = static_cast<int>(footprints.size()) + 1;
            // The remainder keeps its sign, so sizes run from -7 to 7, zero included; a byte of -9
            // gives -1.
            footprint.length = reader.Read<std::int8_t>() % 8;
            footprint.width = reader.Read<std::int8_t>() % 8;
            footprint.bottomType = reader.Read<std::int8_t>() % 4;
            footprint.bottomIndex = IntList(reader);
            footprint.topType = reader.Read<std::int8_t>() % 4;
            footprint.topIndex = IntList(reader);
            footprints.push_back(footprint);
        }
    } catch (const EndOfStreamException&) {
    }
    ConfigWriter writer;
    writer.Add<ConfHomeCreation>(items).Add<ConfHomeCreationGrid>(footprints);
    SQLiteLoad::OnLoadFileFromStreamingAsset(writer.ToBytes());
    // The caches are cleared after the new database is in place, so that rows of an earlier run do
    // not stand in for this one's.
    ConfHomeCreation::Loader::ClearCache();
    ConfHomeCreationGrid::Loader::ClearCache();

    const auto grid = std::make_shared<GridXZ>(12, 9, 1, Vector3{}, Vector3{0, 90, 0});
    std::vector<std::shared_ptr<BuildBase>> placed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<BuildBase> piece = BuildFactory::CreateBuildByClient(items[i].sn, grid);
        if (!piece)
            continue;
        piece->ID = static_cast<int>(i) + 1;
        piece->SetHandleState(EBuildHandleState::HANDLE_C);
        // Direction and cell follow from the index: item 7 is placed at cell (0, 2) with direction
        // 2.
        const auto dir = static_cast<EBuildDir>(i % 5);
        piece->RefreshPosAndDir(dir, true,
                                grid->OffsetToWorld({static_cast<float>(i % 7), 0, static_cast<float>(i % 5)}));
        if (piece->TryBuild()) {
            piece->SetHandleState(EBuildHandleState::FINISH);
            placed.push_back(piece);
        }
    }
    for (const std::shared_ptr<BuildBase>& piece : placed) {
        BuildTargetPackage package;
        package.SetTarget(piece);
        package.BeginBuild();
        package.RefreshPosAndDir(EBuildDir::LEFT, true, grid->OffsetToWorld({5, 0, 4}));
        package.Cancel();
    }
    // Pieces leave the grid before they are disposed, and the grid goes last because they were
    // created on it.
    for (const std::shared_ptr<BuildBase>& piece : placed) {
        piece->Remove();
        piece->Dispose();
    }
    grid->Dispose();
}

}  // namespace velk
