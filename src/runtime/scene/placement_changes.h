#pragma once

#include <cstdint>
#include <vector>

namespace velk {

class Transform;

/// Counts the changes to any transform's local placement or parent. A cache of world placements is current while
/// it stands still. Main thread only.
std::uint64_t PlacementChanges();

/// A tracked transform is listed whenever its cached world placement goes stale, by a move of its own or of an
/// ancestor, so that a cache of many placements looks only at those that may have moved. Counted: each
/// `TrackMoves` wants its `StopTrackingMoves`, and a transform given up for a derived one hands its count on. A
/// tracker reads the placement once it starts, since a placement that is stale already is not listed again, and
/// stops before the transform is freed. Main thread only.
void TrackMoves(const Transform& transform);
void StopTrackingMoves(const Transform& transform);
/// Hands over the transforms listed since the last call, each once, and starts a new list in the buffer that
/// `into` held, so that taking them in turn allocates nothing. One taker.
void TakeMoved(std::vector<Transform*>& into);

}  // namespace velk
