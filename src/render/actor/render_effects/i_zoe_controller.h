#pragma once

#include <span>

#include "base/value.h"

namespace velk::ZoEngine {

/// An actor visual controller: set up from boxed values whose layout each controller gives, and able to give back
/// everything that it changed.
class IZoEController {
public:
    virtual void Init(std::span<const Value> param) = 0;
    virtual void Release() = 0;

protected:
    ~IZoEController() = default;
};

}  // namespace velk::ZoEngine
