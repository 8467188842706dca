#pragma once

#include "app/support/safe_slots.h"
#include "base/math/vector.h"
#include "engine/core/zoe_layer_def.h"
#include "runtime/scene/ref.h"

namespace velk {
class Scene;
}

namespace sample {

/// The valley's content, by the names that the package asks for it with.
struct ValleyContent {
    /// The scene asset; once loaded, the scene itself goes by `SCENE_NAME`.
    static constexpr const char* SCENE = "Valley.scene";
    static constexpr const char* SCENE_NAME = "Valley";
    /// The navigation data, built from the scene's ground, water and colliders.
    static constexpr const char* NAVIGATION = "Valley.nav";

    /// Where the hero starts, on the valley floor (flat at height 0 round it), and which way he faces.
    static constexpr velk::Vector3 HERO_SPAWN{0, 0, -12};
    static constexpr float HERO_SPAWN_YAW = 0;

    /// The main camera, looking along the valley from behind the hero's start; the rain falls round it.
    static constexpr const char* CAMERA = "Main Camera";

    /// The terrain's root object and layer: what the ground queries and taps hit.
    static constexpr const char* GROUND = "Terrain";
    static constexpr int GROUND_LAYER = velk::ZoEngine::ZoELayerDef::Terrain;

    /// The root object by the house whose position is the home grid's corner of cell (0, 0), and whose forward its
    /// direction; the grid is `HOME_GRID_LENGTH` x `HOME_GRID_WIDTH` cells of `HOME_GRID_CELL`.
    static constexpr const char* HOME_GRID = "HomeGrid";
    static constexpr int HOME_GRID_LENGTH = 8;
    static constexpr int HOME_GRID_WIDTH = 6;
    static constexpr float HOME_GRID_CELL = 1;

    /// The lamp by the house's door, whose extra light reaches the front wall.
    static constexpr const char* LAMP = "Lamp";
};

/// The valley, entered from the lobby. One at a time; main thread only.
///
/// `Enter` hides the lobby and switches the game scene to the valley with its navigation data; `Leave` gives it back
/// and switches to the empty scene, shows the lobby again, and checks that nothing the valley used is left behind: what
/// is held then, the lobby's included, against what was held just before `Enter`.
class Valley {
public:
    static void Enter();
    static void Leave();
    /// For the package's disposal: lets go of the game scene's and the timers' hooks, without leaving.
    static void Stop();

    /// Between `OnEntered` and `OnLeaving`.
    static bool IsEntered();
    /// The valley's scene while it is entered; empty otherwise.
    static velk::Ref<velk::Scene> GetScene();

    /// Handlers are subscribed from their own files; what one throws is logged.
    ///
    /// The scene is loaded, its navigation data with it, and shown.
    static inline velk::Utils::SafeAction<> OnEntered;
    /// Before the scene is unloaded: give back everything taken for the valley (loaders, pooled objects, effects,
    /// sound instances).
    static inline velk::Utils::SafeAction<> OnLeaving;
    /// The valley has been left, the empty scene reached and the lobby asked for; `clean` tells whether nothing was
    /// left behind.
    static inline velk::Utils::SafeAction<bool> OnLeft;
};

}  // namespace sample
