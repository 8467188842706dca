#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/scene/ref.h"

namespace velk {

class AnimationClip;
class Component;
class SceneObject;
class Transform;
struct Curve;

/// The animated values below one root, found once for each clip and then mixed from weighted samples in layers.
/// What a clip names but the hierarchy lacks is skipped. The values that any clip has touched start from the pose
/// they had when first found; `Apply` writes them all. Allocates only while it meets new clips. Main thread only.
class PoseMixer {
public:
    explicit PoseMixer(SceneObject& root);
    ~PoseMixer();

    /// Forgets what it found, so that the next clips look again and the present pose becomes the rest pose.
    void Rebind();

    /// Starts a layer's samples. An additive layer adds each clip's change from its first frame.
    void BeginLayer(bool additive = false);
    /// At a time within the clip's length, already wrapped.
    void AddClip(const AnimationClip& clip, float time, float weight);
    /// Mixes the layer's samples over the layers before it by `weight`, for the values that `mask` (paths, each
    /// with what lies below it) lets through; a null mask passes all. Where the layer's weights sum to less than 1,
    /// the rest is what the layers below had.
    void EndLayer(float weight, bool additive, const std::vector<std::string>* mask);
    /// Writes the mixed values, and starts the next mix from the rest pose. `all` writes the rest pose where no
    /// layer had samples; otherwise only what was sampled is written.
    void Apply(bool all);

    /// Whether `path` is `maskPath` or lies below it.
    static bool IsInMask(const std::string& path, const std::vector<std::string>& mask);

private:
    enum class Kind : std::uint8_t { Position, Rotation, Scale, BlendShape, Field };

    struct Value4 {
        std::array<float, 4> v{};
    };

    struct Group {
        Kind kind;
        Ref<Object> target;
        void* address = nullptr;
        int index = 0;
        std::string path;
        Value4 rest;
        Value4 mixed;
        Value4 layer;
        float layerWeight = 0;
        bool sampled = false;
        const void* maskKey = nullptr;
        bool inMask = true;
    };

    struct Track {
        int group;
        std::array<const Curve*, 4> curves{};
        bool euler = false;
    };

    struct ClipTracks {
        const AnimationClip* clip;
        const void* curvesData;
        std::size_t curveCount;
        std::vector<Track> tracks;
    };

    const ClipTracks& TracksOf(const AnimationClip& clip);
    void Bind(ClipTracks& tracks);
    int GroupFor(Kind kind, const Ref<Object>& target, void* address, int index, const std::string& path);
    Value4 Sample(const Track& track, float time) const;
    void Write(const Group& group) const;
    static Value4 ReadRest(Kind kind, Object& target, void* address, int index);

    Ref<SceneObject> m_root;
    std::vector<Group> m_groups;
    std::vector<ClipTracks> m_clips;
    std::vector<int> m_layerGroups;
    bool m_additive = false;
};

}  // namespace velk
