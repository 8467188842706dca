/*
 * Tracks which piece occupies each layer of a ground cell. Pieces are held weakly, so a cell never
 * keeps one alive.
 */
#include "features/home/grid/grid_ground.h"

#include "base/text/format.h"
#include "features/home/pieces/build_base.h"

namespace velk::ZoEGame {

std::string GridGround::ToString() const {
    return Format("----------------[家园网格信息] X:{0} Z:{1}----------------", X, Z);
}

// The result and `piece` can differ: a layer marked present whose piece has expired gives true
// with a null `piece`. A type without a slot gives false and null.
bool GridGround::GetBuildinfoByLayer(EBuildType type, std::shared_ptr<BuildBase>& piece) const {
    const Layer* layer = SlotOf(type);
    piece = layer ? layer->piece.lock() : nullptr;
    return layer && layer->present;
}

void GridGround::Occupy(const std::shared_ptr<BuildBase>& piece, bool capped) {
    if (piece)
        Occupy(*piece, piece, capped);
}

void GridGround::Occupy(BuildBase& piece, const std::weak_ptr<BuildBase>& held, bool capped) {
    const EBuildType type = piece.BuildType;
    Layer* layer = SlotOf(type);
    if (!layer)
        return;
    layer->present = true;
    layer->raw = &piece;
    layer->piece = held;
    // A rug leaves the flag as the other layers set it.
    if (type != EBuildType::RUG)
        isCapped = capped;
}

void GridGround::Remove(EBuildType type) {
    Layer* layer = SlotOf(type);
    if (!layer)
        return;
    layer->piece.reset();
    layer->raw = nullptr;
    if (type != EBuildType::RUG)
        isCapped = false;
}

}  // namespace velk::ZoEGame
