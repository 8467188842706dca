/*
 * Keeps a picked-up piece and the decorations standing on it together through one move.
 * `SetTarget` fills the list and the offsets, and the later calls go to the target first and then,
 * while `hasRelation` is set, to the decorations in the list. `Clear` is what lets go of the
 * target and lowers the flag; `SetTarget` adds to whatever is already held.
 */
#include "features/home/pieces/build_target_package.h"

#include "features/home/grid/build_utils.h"
#include "features/home/pieces/build_common.h"

namespace velk::ZoEGame {

// The reference points into the optional, so it goes stale once `Cancel` or `Clear` resets the
// list.
std::vector<std::shared_ptr<BuildCommon>>& BuildTargetPackage::Decorations() {
    return decorations ? *decorations : decorations.emplace();
}

void BuildTargetPackage::SetTarget(const std::shared_ptr<BuildBase>& piece) {
    if (!piece)
        return;
    Target = piece;
    IsReplace = false;
    if (piece->BuildType != EBuildType::FURNITURE)
        return;
    const auto furniture = std::dynamic_pointer_cast<BuildCommon>(piece);
    std::vector<std::shared_ptr<BuildCommon>> found;
    // A piece that finds nothing on itself leaves the list, the flag and the offsets untouched, so
    // plain furniture moves alone.
    if (!furniture || !furniture->FindRelationBuild(found))
        return;
    for (const std::shared_ptr<BuildCommon>& decoration : found) {
        Decorations().push_back(decoration);
        hasRelation = true;
        if (!offsets)
            offsets.emplace();
        // Recorded while the furniture still stands at its old place, since `RefreshPosAndDir`
        // rebuilds each decoration's place from it. A second decoration with the same id would
        // overwrite the first one's offset.
        offsets->insert_or_assign(decoration->ID, decoration->OffsetToTarget(*piece));
    }
}

void BuildTargetPackage::PutBuildingIn(const std::shared_ptr<BuildBase>& piece) {
    if (!piece)
        return;
    if (piece->BuildType == EBuildType::DECORATION)
        if (auto decoration = std::dynamic_pointer_cast<BuildCommon>(piece))
            Decorations().push_back(std::move(decoration));
    // Set for a piece of any type, but no offset is recorded here: a decoration added this way
    // begins, hides and cancels with the target, while `RefreshPosAndDir` passes over it.
    hasRelation = true;
}

// Leaves `hasRelation` as it is; while that is false, the other methods ignore the list.
void BuildTargetPackage::PutBuildingInDecorations(const std::shared_ptr<BuildCommon>& piece) {
    Decorations().push_back(piece);
}

// A relation without a decoration list or offsets (after a cancel, or one made by `PutBuildingIn`) moves nothing
// more than the target, and a package without a target moves nothing.

void BuildTargetPackage::BeginBuild() {
    if (Target)
        Target->BeginBuild();
    // Loops over a copy, so the list may change, or be reset, while a piece handles the call; the
    // copy also keeps the pieces alive.
    if (hasRelation && decorations)
        for (const std::shared_ptr<BuildCommon>& decoration : std::vector(*decorations))
            decoration->BeginBuild();
}

void BuildTargetPackage::Hide() {
    if (Target)
        Target->SetVisible(false);
    if (hasRelation && decorations)
        for (const std::shared_ptr<BuildCommon>& decoration : *decorations)
            decoration->SetVisible(false);
}

void BuildTargetPackage::RefreshPosAndDir(EBuildDir buildDir, bool changePos, Vector3 worldPos) {
    if (!Target)
        return;
    // The target has to move first, because the position and direction read below are its new
    // ones.
    Target->RefreshPosAndDir(buildDir, changePos, worldPos);
    if (!hasRelation || !decorations || !offsets)
        return;
    const Vector3 p = Target->OriginPos;
    for (const std::shared_ptr<BuildCommon>& decoration : std::vector(*decorations)) {
        const auto found = offsets->find(decoration->ID);
        if (found == offsets->end())
            continue;
        // The yaws add up: with the target at 90 degrees and a decoration recorded at 90 from it,
        // 180 is what gets turned into a grid direction. The position offset is turned by the
        // target's direction in the same way, so the decoration keeps its spot on the furniture.
        const EBuildDir facing = BuildUtils::GetEBuildDir(Target->OriginDir.y + found->second.DirOffset.y);
        decoration->RefreshPosAndDir(facing, p + BuildUtils::TurnToGrid(Target->EOriginDir, found->second.PosOffset));
    }
}

bool BuildTargetPackage::CanBuild() const {
    if (!Target || !Target->CanBuild)
        return false;
    if (!hasRelation || !decorations)
        return true;
    for (const std::shared_ptr<BuildCommon>& decoration : *decorations)
        if (!decoration->CanBuild)
            return false;
    return true;
}

void BuildTargetPackage::Cancel() {
    IsReplace = false;
    if (Target)
        Target->Cancel();
    // `hasRelation` itself stays set after a cancel, and the empty list then makes the loops do
    // nothing.
    if (!hasRelation)
        return;
    if (decorations)
        for (const std::shared_ptr<BuildCommon>& decoration : std::vector(*decorations))
            decoration->Cancel();
    decorations.reset();
    if (offsets)
        offsets->clear();
}

void BuildTargetPackage::Clear() {
    IsReplace = hasRelation = false;
    Target = nullptr;
    decorations.reset();
    if (offsets)
        offsets->clear();
}

}  // namespace velk::ZoEGame
