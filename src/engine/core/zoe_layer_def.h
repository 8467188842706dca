/*
 * Gives fixed numbers to the layers, as plain `int` values that compare directly with what
 * `SceneObject::Layer` gives. The numbers lie between 0 and 31, and 3, 6, 7, 14 and 20 have no
 * name here.
 */
#pragma once

namespace velk::ZoEngine {

/// The game's names for the layers of scene objects.
struct ZoELayerDef {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Pet = 8;
    static constexpr int WorldUI = 9;
    static constexpr int UIModel = 10;
    static constexpr int Recast = 11;
    static constexpr int Terrain = 12;
    static constexpr int Collider = 13;
    static constexpr int AreaAudioCollider = 15;
    static constexpr int MotionShadow = 16;
    static constexpr int Timeline = 17;
    static constexpr int SceneEffect = 18;
    static constexpr int PlotShow = 19;
    static constexpr int AirWall = 21;
    static constexpr int Hero = 22;
    static constexpr int Hide = 23;
    static constexpr int SceneObj = 24;
    // `GameObjectUtil::SetLayer` passes over objects already on this layer or on `Effect`, unless
    // forced, so putting one here outlasts later changes made to its parents.
    static constexpr int FakeShadow = 25;
    static constexpr int Player = 26;
    static constexpr int Creature = 27;
    static constexpr int Obj = 28;
    static constexpr int Effect = 29;
    static constexpr int GlassBlur = 30;
    static constexpr int Mirror = 31;
};

}  // namespace velk::ZoEngine
