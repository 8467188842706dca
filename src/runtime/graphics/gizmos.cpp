#include "runtime/graphics/gizmos.h"

#include <optional>

#include "runtime/scene/scene.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// Where the lines go while `Collect` runs.
std::optional<std::vector<Gizmos::Line>>& Drawn() {
    static std::optional<std::vector<Gizmos::Line>> lines;
    return lines;
}

}  // namespace

void Gizmos::DrawLine(Vector3 from, Vector3 to) {
    if (Drawn())
        Drawn()->push_back({from, to, color});
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
    const Vector3 half = size / 2;
    const auto corner = [&](int index) {
        return center +
               Vector3{index & 1 ? half.x : -half.x, index & 2 ? half.y : -half.y, index & 4 ? half.z : -half.z};
    };
    // The corners that differ from one another in one axis.
    for (int index = 0; index < 8; ++index)
        for (const int axis : {1, 2, 4})
            if (!(index & axis))
                DrawLine(corner(index), corner(index | axis));
}

std::vector<Gizmos::Line> Gizmos::Collect() {
    Drawn().emplace();
    for (const Ref<IDrawGizmos>& drawer : Scene::FindComponents<IDrawGizmos>()) {
        const Ref<Component> component = drawer.As<Component>();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        color = Color::White();
        Log::Guard([&] { drawer->OnDrawGizmos(); });
    }
    std::vector<Line> lines = std::move(*Drawn());
    Drawn().reset();
    return lines;
}

}  // namespace velk
