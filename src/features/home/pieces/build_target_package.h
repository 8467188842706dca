#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/containers/ordered_map.h"
#include "base/math/vector.h"
#include "features/home/grid/home_enums.h"
#include "features/home/pieces/build_offset.h"

namespace velk::ZoEGame {

class BuildBase;
class BuildCommon;

/// What the player picks up to move a piece: the piece, and for furniture the decorations on it, which move, turn,
/// hide and cancel with it, each keeping its place on it. One move: `SetTarget`, `BeginBuild`, repeated
/// `RefreshPosAndDir`, then the pieces' own `TryBuild` or `Cancel`. Main thread only.
class BuildTargetPackage {
public:
    /// Takes `piece`, and for furniture collects the decorations on it with their offsets.
    void SetTarget(const std::shared_ptr<BuildBase>& piece);
    /// A decoration joins the list; any piece marks the package as carrying others.
    void PutBuildingIn(const std::shared_ptr<BuildBase>& piece);
    void PutBuildingInDecorations(const std::shared_ptr<BuildCommon>& piece);
    void BeginBuild();
    void Hide();
    /// The target moves as its own `RefreshPosAndDir` says; the decorations with offsets follow it.
    void RefreshPosAndDir(EBuildDir buildDir, bool changePos, Vector3 worldPos);
    /// The target and every decoration can be placed.
    bool CanBuild() const;
    /// Cancels every piece; the decorations and their offsets are forgotten, the target kept.
    void Cancel();
    void Clear();

    std::shared_ptr<BuildBase> Target;
    bool hasRelation = false;
    /// Made on first need.
    std::optional<std::vector<std::shared_ptr<BuildCommon>>> decorations;
    /// By decoration id, in the order recorded; made on first need.
    std::optional<OrderedMap<int, BuildOffset>> offsets;
    /// For the game code.
    bool IsReplace = false;

private:
    std::vector<std::shared_ptr<BuildCommon>>& Decorations();
};

}  // namespace velk::ZoEGame
