#pragma once

#include <cstdint>

#include "runtime/scene/component.h"

namespace velk {

/// Put on a home piece's loaded model, so that a tap on it names the piece.
class BuildObjectInfo final : public Component {
public:
    std::int64_t ID = 0;
};

}  // namespace velk
