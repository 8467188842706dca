#pragma once

#include <span>

#include "runtime/assets/content_packer.h"

namespace velk::ZoEngine::Implement {

/// The text of the bundle map for what `PackContent` made. A UI atlas's sprites are listed as "NAME.png".
std::string BundleMapOf(std::span<const PackedBundle> bundles);

}  // namespace velk::ZoEngine::Implement
