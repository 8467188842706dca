#pragma once

#include <span>

#include "runtime/assets/content_packer.h"

namespace velk::ZoEngine::Implement {

/// The text of the bundle map for what `PackContent` made.
std::string BundleMapOf(std::span<const PackedBundle> bundles);

}  // namespace velk::ZoEngine::Implement
