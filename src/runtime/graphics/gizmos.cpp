/*
 * Gathers debug lines for one picture: `Collect` opens a shared list, lets the active drawers
 * append to it through `DrawLine`, then takes the list and closes it.
 */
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

std::vector<Gizmos::Line> Gizmos::Collect() {
    Drawn().emplace();
    for (const Ref<IDrawGizmos>& drawer : Scene::FindComponents<IDrawGizmos>()) {
        const Ref<Component> component = drawer.As<Component>();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        color = Color::White();
        Log::Guard([&] { drawer->OnDrawGizmos(); });
    }
    // Moving out leaves the optional still holding a vector; the `reset` after it is what turns
    // `DrawLine` back into a no-op.
    std::vector<Line> lines = std::move(*Drawn());
    Drawn().reset();
    return lines;
}

}  // namespace velk
