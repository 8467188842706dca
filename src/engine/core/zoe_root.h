#pragma once

#include "engine/core/resources/project_resource_interface.h"
#include "runtime/scene/component.h"

namespace velk::ZoEngine {

/// The engine layer's root, through which everything reaches its services.
class ZoERoot final : public Component {
public:
    static inline bool IsEditor = true;

    /// Throws `NullReferenceException` while there is none.
    static IProjectResource& ResMgr() { return Require(s_resMgr, "The resource manager"); }
    /// Makes `resources` what `ResMgr` gives; null for none.
    static void UseResMgr(IProjectResource* resources) { s_resMgr = resources; }

private:
    static inline IProjectResource* s_resMgr = nullptr;
};

}  // namespace velk::ZoEngine
