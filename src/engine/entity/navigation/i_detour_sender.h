#pragma once

namespace velk::ZoEngine {

/// The polygon flags of the navigation data that a mover's mask is matched against.
struct SamplePolyFlags {
    static constexpr int SAMPLE_POLYFLAGS_WALK = 1;
    static constexpr int SAMPLE_POLYFLAGS_SWIM = 2;
    static constexpr int SAMPLE_POLYFLAGS_DOOR = 4;
    static constexpr int SAMPLE_POLYFLAGS_JUMP = 8;
    static constexpr int SAMPLE_POLYFLAGS_DISABLED = 16;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE1 = 32;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE2 = 64;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE3 = 128;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE4 = 256;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE5 = 512;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE6 = 1024;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE7 = 2048;
    static constexpr int SAMPLE_POLYFLAGS_OBSTACLE8 = 4096;
    static constexpr int SAMPLE_POLYFLAGS_ALL = 65535;
    /// All but `SAMPLE_POLYFLAGS_DISABLED`.
    static constexpr int SAMPLE_POLYFLAGS_ALL_MOVE = 65519;
};

/// Something that moves over the navigation mesh, and the polygons it may use.
class IDetourSender {
public:
    virtual ~IDetourSender() = default;
    /// A mask of `SamplePolyFlags`.
    virtual int GetMotionAilityFlags() const = 0;
};

/// A sender that is only its mask, such as `DetourFlags(SAMPLE_POLYFLAGS_WALK)`.
class DetourFlags final : public IDetourSender {
public:
    explicit DetourFlags(int flags) : Flags(flags) {}
    int GetMotionAilityFlags() const override { return Flags; }

    int Flags;
};

namespace Implement {

/// The area numbers of the navigation data.
struct SamplePolyAreas {
    static constexpr int SAMPLE_POLYAREA_GROUND = 0;
    static constexpr int SAMPLE_POLYAREA_WATER = 1;
    static constexpr int SAMPLE_POLYAREA_ROAD = 2;
    static constexpr int SAMPLE_POLYAREA_DOOR = 3;
    static constexpr int SAMPLE_POLYAREA_GRASS = 4;
    static constexpr int SAMPLE_POLYAREA_JUMP = 5;
};

}  // namespace Implement
}  // namespace velk::ZoEngine
