#pragma once

namespace velk::ZoEGame {

/// What a cell of a home grid is.
enum class EGridType { NONE = 0, GROUND = 1 };

/// The facing of a home piece, in steps of 90 degrees about the grid's own yaw.
enum class EBuildDir { NONE = 0, DOWN = 1, LEFT = 2, UP = 3, RIGHT = 4 };

/// A turn asked of a piece that is being placed.
enum class EBuildRotateOperation { NONE = 0, LEFT = 1, RIGHT = 2 };

/// The kind of a home piece; rugs, furniture and decorations each have a layer of their own in a cell.
enum class EBuildType { NONE = 0, TEXTURE = 1, RUG = 2, FURNITURE = 3, DECORATION = 4, SPECIAL = 5 };

enum class EBuildHandleState {
    NONE = 0,
    /// A new piece being placed.
    HANDLE_C = 1,
    /// A placed piece being moved.
    HANDLE_S = 2,
    /// Placed.
    FINISH = 3,
};

/// The preview look of a piece.
enum class EBuildAllowState {
    NONE = 0,
    /// The preview is to be taken off.
    UNSHOW = 1,
    ALLOW = 2,
    FORBID = 3,
};

/// What a piece does when the hero comes near it.
enum class EBuildSpecialFun { NONE = 0, IN_DOOR_ENTRANCE = 1, PRODUCTION = 2 };

/// Which cells of its footprint a piece occupies or caps.
enum class EGridOccupyType {
    NONE = 0,
    /// The whole footprint.
    BY_LEN_WID = 1,
    /// The listed footprint cells only.
    BY_INDEX = 2,
};

}  // namespace velk::ZoEGame
