#pragma once

namespace velk::ZoEngine {

/// How an entity's renderers cast shadows. `Default` leaves them as the asset has them.
enum class CastShadows { Default = 0, Yes = 1, No = 2 };

}  // namespace velk::ZoEngine
