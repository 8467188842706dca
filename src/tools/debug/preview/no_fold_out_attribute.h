#pragma once

namespace velk {

/// Marks a nested record for the inspector to show open, without a fold-out.
struct NoFoldOutAttribute {};

}  // namespace velk
