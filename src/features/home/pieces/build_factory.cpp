/*
 * Turns config rows into home pieces: rugs, furniture and decorations become `BuildCommon` with
 * different build types, and specials become `BuildSpecial`. `CreateBuildByClient` looks up the
 * row and picks a maker, which constructs the piece and runs `InitConf` before returning it. The
 * pieces are made as shared pointers, which `BuildCommon` needs for `shared_from_this`.
 */
#include "features/home/pieces/build_factory.h"

#include "features/home/pieces/build_common.h"
#include "features/home/pieces/build_special.h"

namespace velk::ZoEGame {
namespace {

// A null row still yields a piece, left with a 0 x 0 footprint.
std::shared_ptr<BuildBase> Common(EBuildType type, const ConfHomeCreation::Ptr& row,
                                  const std::shared_ptr<GridXZ>& grid) {
    auto piece = std::make_shared<BuildCommon>(type, grid);
    piece->InitConf(row);
    return piece;
}

}  // namespace

std::shared_ptr<BuildBase> BuildFactory::CreateBuildByClient(int sn, const std::shared_ptr<GridXZ>& grid) {
    ConfHomeCreation::Ptr row;
    if (!ConfHomeCreation::GetConfig(sn, row))
        return nullptr;
    switch (row->type) {
        case 2: return CreateRug(row, grid);
        case 3: return CreateFurniture(row, grid);
        case 4: return CreateDecoration(row, grid);
        case 5: return CreateSpecial(row, grid);
        default: return nullptr;
    }
}

// The row's own `type` is not compared here, so a direct call makes a rug from whatever row it
// gets; the makers below work alike.
std::shared_ptr<BuildBase> BuildFactory::CreateRug(const ConfHomeCreation::Ptr& row,
                                                   const std::shared_ptr<GridXZ>& grid) {
    return Common(EBuildType::RUG, row, grid);
}

std::shared_ptr<BuildBase> BuildFactory::CreateFurniture(const ConfHomeCreation::Ptr& row,
                                                         const std::shared_ptr<GridXZ>& grid) {
    return Common(EBuildType::FURNITURE, row, grid);
}

std::shared_ptr<BuildBase> BuildFactory::CreateDecoration(const ConfHomeCreation::Ptr& row,
                                                          const std::shared_ptr<GridXZ>& grid) {
    return Common(EBuildType::DECORATION, row, grid);
}

std::shared_ptr<BuildBase> BuildFactory::CreateSpecial(const ConfHomeCreation::Ptr& row,
                                                       const std::shared_ptr<GridXZ>& grid) {
    auto piece = std::make_shared<BuildSpecial>(grid);
    piece->CanBuild = true;
    piece->InitConf(row);
    return piece;
}

}  // namespace velk::ZoEGame
