#pragma once

#include <array>
#include <memory>

#include "features/home/grid/grid_base.h"

namespace velk::ZoEGame {

class BuildBase;

/// A ground cell: at most one piece on each of the rug, furniture and decoration layers, and whether its top is
/// closed. It refers to its pieces weakly: the module and the game code own them.
class GridGround final : public GridBase {
public:
    GridGround(int x, int z, GridXZ* grid) : GridBase(EGridType::GROUND, x, z, grid) {}

    std::string ToString() const override;

    /// No furniture or decoration may be put on it.
    bool IsCapped() const { return isCapped; }

    /// True when the layer has an entry, also one that was cleared, whose `piece` is then empty.
    bool GetBuildinfoByLayer(EBuildType type, std::shared_ptr<BuildBase>& piece) const;
    /// Furniture and decorations set their layer and the cap; a rug sets its layer only. Nothing for an empty piece
    /// or another type.
    void Occupy(const std::shared_ptr<BuildBase>& piece, bool capped);
    /// The same for a piece held elsewhere.
    void Occupy(BuildBase& piece, const std::weak_ptr<BuildBase>& held, bool capped);
    /// Clears the layer; for furniture and decorations also the cap.
    void Remove(EBuildType type);

    /// The layer's piece, without a copy of the shared pointer; null when empty or gone (cells never keep one alive).
    BuildBase* PeekLayer(EBuildType type) const {
        const Layer* layer = SlotOf(type);
        return layer && !layer->piece.expired() ? layer->raw : nullptr;
    }

private:
    struct Layer {
        bool present = false;
        /// Read only while `piece` has not expired.
        BuildBase* raw = nullptr;
        std::weak_ptr<BuildBase> piece;
    };

    /// The slot of a layer, or null for a type without one.
    Layer* SlotOf(EBuildType type) {
        switch (type) {
            case EBuildType::RUG: return &curBuildState[0];
            case EBuildType::FURNITURE: return &curBuildState[1];
            case EBuildType::DECORATION: return &curBuildState[2];
            default: return nullptr;
        }
    }
    const Layer* SlotOf(EBuildType type) const { return const_cast<GridGround*>(this)->SlotOf(type); }

    bool isCapped = false;
    std::array<Layer, 3> curBuildState;
};

}  // namespace velk::ZoEGame
