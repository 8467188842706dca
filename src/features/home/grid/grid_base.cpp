/*
 * Builds a cell's one-line description from its coordinates and its type's name.
 */
#include "features/home/grid/grid_base.h"

#include "base/reflection/enum_name.h"
#include "base/text/format.h"

namespace velk::ZoEGame {

std::string GridBase::ToString() const {
    return Format("[家园摆放] 网格[{0},{1}] type={2}", X, Z, EnumName(GridType));
}

}  // namespace velk::ZoEGame
