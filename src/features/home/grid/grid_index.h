#pragma once

namespace velk::ZoEGame {

/// One cell of a piece's footprint.
struct GridIndex {
    /// The grid cell.
    int X = 0;
    int Z = 0;
    /// Where the cell lies inside the footprint: along the piece's length and along its width.
    int S_X = 0;
    int S_Z = 0;
    /// `S_X` + `S_Z` times the piece's length: the number that the footprint row's index lists name.
    int Index = 0;
    /// The piece closes the cell's top here.
    bool IsCapped = false;
};

}  // namespace velk::ZoEGame
