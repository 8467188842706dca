/*
 * Times putting pieces on a home grid and taking them off again, through BuildCommon and GridXZ on
 * one side and PlainGrid on the other. One random list of placements drives both, and a piece's
 * index in it, plus one, is its id on either side. Before any timing each side goes through the
 * list once, and a difference in the number of accepted pieces throws. Every pass removes all that
 * it placed, so the next one starts on an empty grid.
 */
#include <array>
#include <deque>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "features/home/grid/build_utils.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/pieces/build_common.h"

namespace velk::bench {
namespace {

using namespace ZoEGame;

// The grid has 40,000 cells. The 800 pieces kept cover at most 6 cells each, so no more than 4,800
// are taken between steps.
constexpr int SIDE = 200, PLACEMENTS = 10'000, KEPT = 800;

struct Shape {
    EBuildType type;
    int length, width;
    EGridOccupyType top;
};

/// Rugs, tables open on top, capped benches and vases.
constexpr Shape SHAPES[] = {{EBuildType::RUG, 2, 2, EGridOccupyType::BY_LEN_WID},
                            {EBuildType::FURNITURE, 3, 2, EGridOccupyType::BY_LEN_WID},
                            {EBuildType::FURNITURE, 2, 1, EGridOccupyType::NONE},
                            {EBuildType::DECORATION, 1, 1, EGridOccupyType::NONE}};

// The shape is an index into SHAPES. The point x, z is the corner that the piece is turned about,
// which for some directions lies outside the cells it covers.
struct Placement {
    int shape, x, z;
    EBuildDir dir;
};

/// The same rules on flat arrays: a piece id a layer and a cap for each cell.
class PlainGrid {
public:
    // All cells are checked before the first one is written, so a refused piece leaves the grid as
    // it was. The id must not be 0, which marks an empty cell, nor exceed PLACEMENTS, the last
    // slot of m_footprints.
    bool Place(int id, const Placement& p) {
        const Shape& shape = SHAPES[p.shape];
        m_cells.clear();
        if (!Footprint(shape, p))
            return false;
        const int layer = LayerOf(shape.type);
        int furniture = 0;
        std::size_t onFurniture = 0;
        for (const int cell : m_cells) {
            // A rug minds only other rugs, so it may slide under whatever stands there. Other
            // pieces are refused by a capped cell or a decoration, and furniture also by
            // furniture.
            if (shape.type == EBuildType::RUG) {
                if (m_layers[0][cell])
                    return false;
            } else if (m_capped[cell] || m_layers[2][cell] ||
                       (shape.type == EBuildType::FURNITURE && m_layers[1][cell])) {
                return false;
            } else if (shape.type == EBuildType::DECORATION && m_layers[1][cell]) {
                // A decoration may not bridge two pieces of furniture: the first id found is the
                // one that all later cells must match.
                if (furniture && m_layers[1][cell] != furniture)
                    return false;
                furniture = m_layers[1][cell];
                ++onFurniture;
            }
        }
        // Nor may it stand partly on furniture and partly on the floor. With two cells, one of
        // them over furniture 7, onFurniture is 1 against a size of 2 and the piece is refused.
        if (furniture && onFurniture != m_cells.size())
            return false;
        for (const int cell : m_cells) {
            m_layers[layer][cell] = id;
            if (shape.type != EBuildType::RUG)
                m_capped[cell] = shape.top == EGridOccupyType::NONE;
        }
        m_footprints[id] = {m_cells, layer};
        return true;
    }

    // An id that was never placed has an empty footprint, and one already removed no longer
    // matches its cells, so both change nothing. A table can go before the vase on it: the cap is
    // cleared, but the vase's own layer still blocks the cell. Taking the vase first reopens the
    // table, which must have been open to receive it.
    void Remove(int id) {
        const auto& [cells, layer] = m_footprints[id];
        for (const int cell : cells)
            if (m_layers[layer][cell] == id) {
                m_layers[layer][cell] = 0;
                if (layer != 0)
                    m_capped[cell] = false;
            }
    }

private:
    static int LayerOf(EBuildType type) { return type == EBuildType::RUG ? 0 : type == EBuildType::FURNITURE ? 1 : 2; }

    bool Footprint(const Shape& shape, const Placement& p) {
        // Directions that run towards lower coordinates start one cell back from the corner. A 3
        // by 2 piece at 10, 10 facing UP starts at 9, 9 and covers x 7 to 9 and z 8 to 9.
        const int b = p.dir == EBuildDir::UP || p.dir == EBuildDir::RIGHT ? p.x - 1 : p.x;
        const int c = p.dir == EBuildDir::LEFT || p.dir == EBuildDir::UP ? p.z - 1 : p.z;
        for (int sz = 0; sz < shape.width; ++sz)
            for (int sx = 0; sx < shape.length; ++sx) {
                // LEFT and RIGHT lay the length along z instead of x. Facing RIGHT, the same piece
                // covers x 8 to 9 and z 10 to 12.
                const auto [x, z] = p.dir == EBuildDir::LEFT    ? std::pair(b + sz, c - sx)
                                    : p.dir == EBuildDir::UP    ? std::pair(b - sx, c - sz)
                                    : p.dir == EBuildDir::RIGHT ? std::pair(b - sz, c + sx)
                                                                : std::pair(b + sx, c + sz);
                // Leaves m_cells partly filled, which does no harm because Place clears it first
                // and writes nothing after a refusal.
                if (x < 0 || x >= SIDE || z < 0 || z >= SIDE)
                    return false;
                m_cells.push_back(x * SIDE + z);
            }
        return true;
    }

    std::array<std::vector<int>, 3> m_layers{std::vector<int>(SIDE * SIDE), std::vector<int>(SIDE* SIDE),
                                             std::vector<int>(SIDE* SIDE)};
    std::vector<bool> m_capped = std::vector<bool>(SIDE * SIDE);
    std::vector<std::pair<std::vector<int>, int>> m_footprints =
        std::vector<std::pair<std::vector<int>, int>>(PLACEMENTS + 1);
    std::vector<int> m_cells;
};

}  // namespace

VELK_BENCHMARK(GridPlace) {
    Random random(3);
    std::vector<Placement> placements(PLACEMENTS);
    // The upper bounds are exclusive, giving shapes 0 to 3. Values in braces are evaluated from
    // left to right, so the seed fixes the whole list.
    for (Placement& p : placements)
        p = {random.Range(0, 4), random.Range(0, SIDE), random.Range(0, SIDE),
             static_cast<EBuildDir>(random.Range(1, 5))};
    const auto grid = std::make_shared<GridXZ>(SIDE, SIDE, 1, Vector3{}, Vector3{});
    std::vector<std::shared_ptr<BuildCommon>> pieces;
    // The pieces are made ahead of time, so that the timed passes contain only TryBuild and
    // Remove.
    for (int i = 0; i < PLACEMENTS; ++i) {
        const Shape& shape = SHAPES[placements[i].shape];
        auto piece = std::make_shared<BuildCommon>(shape.type, grid);
        piece->ID = i + 1;
        piece->Length = shape.length;
        piece->Width = shape.width;
        piece->TopGridType = shape.top;
        piece->OriginPos = grid->GetOffsetPos(placements[i].x, placements[i].z);
        piece->OriginDir = {0, BuildUtils::GetBuildDirAngle(placements[i].dir), 0};
        pieces.push_back(std::move(piece));
    }
    std::deque<int> kept;
    PlainGrid plain;
    // Each side keeps the latest placements and takes the oldest away, and at the end clears up.
    const auto run = [&kept](auto place, auto remove) {
        for (int i = 0; i < PLACEMENTS; ++i) {
            if (place(i))
                kept.push_back(i);
            // Checked after the push, so the 801st piece sends the oldest one away.
            if (kept.size() > KEPT) {
                remove(kept.front());
                kept.pop_front();
            }
        }
        for (; !kept.empty(); kept.pop_front())
            remove(kept.front());
    };
    int placedOurs = 0, placedPlain = 0;
    run(
        [&](int i) {
            const bool placed = pieces[i]->TryBuild();
            placedOurs += placed;
            return placed;
        },
        [&](int i) { pieces[i]->Remove(); });
    run(
        [&](int i) {
            const bool placed = plain.Place(i + 1, placements[i]);
            placedPlain += placed;
            return placed;
        },
        [&](int i) { plain.Remove(i + 1); });
    if (placedOurs != placedPlain)
        throw InvalidOperationException("The two sides disagree on what can be placed.");
    // Both sides use the one kept queue, which works because each pass leaves it empty and they do
    // not overlap.
    Compare(
        {.target = 3}, [&] { run([&](int i) { return pieces[i]->TryBuild(); }, [&](int i) { pieces[i]->Remove(); }); },
        [&] { run([&](int i) { return plain.Place(i + 1, placements[i]); }, [&](int i) { plain.Remove(i + 1); }); });
    Report(Format("{0} of {1} placements pass the rules", placedOurs, PLACEMENTS));
}

}  // namespace velk::bench
