/*
 * Samples the curves of animation clips and mixes them, layer by layer, into one value for each
 * animated target below a root, then writes the results to transforms, blend shapes and float
 * fields. Each target has a group that clips share, and each clip has tracks that lead its curves
 * to groups by index. A frame runs BeginLayer, AddClip for its clips and EndLayer for each layer
 * in turn, then Apply once. AddClip sums weighted samples in a group's `layer`, EndLayer folds
 * them into `mixed`, and Apply writes `mixed` and sets it back to `rest`.
 */
#include "runtime/animation/pose_mixer.h"

#include <algorithm>
#include <cmath>

#include "base/math/curve.h"
#include "base/reflection/type.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

constexpr std::string_view BLEND_SHAPE_PREFIX = "blendShape.";

struct TransformProperty {
    std::string_view name;
    int kind;  // 0 position, 1 rotation, 2 euler, 3 scale
};

constexpr TransformProperty TRANSFORM_PROPERTIES[] = {
    {"localPosition", 0}, {"localRotation", 1}, {"localEulerAngles", 2}, {"localScale", 3}};

/// The axis of "name.x" and its kin; -1 when there is none.
int AxisOf(std::string_view property, std::string_view name) {
    // The size is tested first, so that the reads of the dot and of the last letter stay in range.
    // "localScale.y" has the 10 letters of "localScale" and 2 more, and gives 1.
    if (property.size() != name.size() + 2 || !property.starts_with(name) || property[name.size()] != '.')
        return -1;
    constexpr std::string_view AXES = "xyzw";
    const std::size_t axis = AXES.find(property.back());
    return axis == std::string_view::npos ? -1 : static_cast<int>(axis);
}

Quaternion ToQuaternion(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2], v[3]};
}

float Dot(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

/// Of unit length; the identity for zero.
std::array<float, 4> Normalized(const std::array<float, 4>& v) {
    const float length = std::sqrt(Dot(v, v));
    // Written as a negated comparison so that a length that is not a number also ends as the
    // identity.
    if (!(length > 1e-12f))
        return {0, 0, 0, 1};
    return {v[0] / length, v[1] / length, v[2] / length, v[3] / length};
}

std::array<float, 4> FromQuaternion(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

/// Mixes towards `to` by `t`, taking the short way round for a rotation.
std::array<float, 4> Mix(const std::array<float, 4>& from, std::array<float, 4> to, float t, bool rotation) {
    // A quaternion and its negative are the same rotation. Halfway from (0, 0, 0, 1) to (0, 0, 0,
    // -1) the plain sum would be zero; with the sign turned it stays (0, 0, 0, 1).
    if (rotation && Dot(from, to) < 0)
        for (float& value : to)
            value = -value;
    std::array<float, 4> mixed;
    for (int i = 0; i < 4; ++i)
        mixed[i] = from[i] + (to[i] - from[i]) * t;
    return rotation ? Normalized(mixed) : mixed;
}

}  // namespace

PoseMixer::PoseMixer(SceneObject& root) : m_root(&root) {}

PoseMixer::~PoseMixer() = default;

void PoseMixer::Rebind() {
    // All three lists go together: tracks and layer entries hold indices into the groups, which
    // would lead nowhere if only the groups were cleared.
    m_groups.clear();
    m_clips.clear();
    m_layerGroups.clear();
}

bool PoseMixer::IsInMask(const std::string& path, const std::vector<std::string>& mask) {
    return std::ranges::any_of(mask, [&](const std::string& entry) {
        // The slash keeps "Hips/Leg" from letting "Hips/LegGuard" through. Reading it is in range,
        // since a path that equals the entry has been accepted before. An empty entry passes every
        // path, an empty list none.
        return entry.empty() || path == entry || (path.starts_with(entry) && path[entry.size()] == '/');
    });
}

const PoseMixer::ClipTracks& PoseMixer::TracksOf(const AnimationClip& clip) {
    for (ClipTracks& tracks : m_clips)
        if (tracks.clip == &clip) {
            // The tracks point straight at the clip's curves, so they are bound again once the
            // curve array has moved or changed its length.
            if (tracks.curvesData != clip.curves.data() || tracks.curveCount != clip.curves.size())
                Bind(tracks);
            return tracks;
        }
    Bind(m_clips.emplace_back(ClipTracks{&clip, nullptr, 0, {}}));
    return m_clips.back();
}

void PoseMixer::Bind(ClipTracks& tracks) {
    const AnimationClip& clip = *tracks.clip;
    tracks.curvesData = clip.curves.data();
    tracks.curveCount = clip.curves.size();
    tracks.tracks.clear();
    // The curve array is already noted as bound, so without a root the clip keeps an empty track
    // list until its curves change or Rebind is called.
    if (!m_root)
        return;

    // Gathers the curves of one value's axes in one track, so that they are sampled together.
    // Euler curves get a track of their own because they are evaluated as angles, though they lead
    // to the same rotation group. The reference holds only until the next track is added.
    const auto trackFor = [&](int group, bool euler) -> Track& {
        for (Track& track : tracks.tracks)
            if (track.group == group && track.euler == euler)
                return track;
        return tracks.tracks.emplace_back(Track{group, {}, euler});
    };

    for (const ClipCurve& curve : clip.curves) {
        const CurveBinding& binding = curve.binding;
        const Ref<Transform> transform =
            binding.path.empty() ? m_root->GetTransform() : m_root->GetTransform()->Find(binding.path);
        if (!transform)
            continue;

        if (binding.type.empty() || binding.type == "Transform") {
            for (const auto& [name, kind] : TRANSFORM_PROPERTIES) {
                const int axis = AxisOf(binding.property, name);
                // Only the quaternion has a w; "localPosition.w" is passed over.
                if (axis < 0 || (kind != 1 && axis > 2))
                    continue;
                const Kind groupKind = kind == 0 ? Kind::Position : kind == 3 ? Kind::Scale : Kind::Rotation;
                const int group = GroupFor(groupKind, transform, nullptr, 0, binding.path);
                trackFor(group, kind == 2).curves[axis] = &curve.curve;
            }
            continue;
        }

        const Type* type = Type::Find(binding.type);
        if (!type)
            continue;
        const Ref<Component> component = transform->GetSceneObject()->GetComponent(*type);
        if (!component)
            continue;

        if (binding.property.starts_with(BLEND_SHAPE_PREFIX)) {
            const auto renderer = component.As<SkinnedMeshRenderer>();
            const Ref<Mesh>& mesh = renderer ? renderer->SharedMesh() : Ref<Mesh>();
            const int index = mesh ? mesh->Data().skin.BlendShapeIndex(
                                         std::string_view(binding.property).substr(BLEND_SHAPE_PREFIX.size()))
                                   : -1;
            if (index >= 0)
                trackFor(GroupFor(Kind::BlendShape, component, nullptr, index, binding.path), false).curves[0] =
                    &curve.curve;
            continue;
        }

        const Type* exact = Type::Find(*component.BoxedTarget().type);
        const FieldInfo* field = exact ? exact->FindField(binding.property) : nullptr;
        if (!field || field->type->Kind() != TypeKind::Float)
            continue;
        // The cast to void gives the start of the most derived object, which is what the exact
        // type's field lookup is given, rather than the component base within it.
        void* address = exact->FieldAddress(dynamic_cast<void*>(component.Get()), binding.property);
        trackFor(GroupFor(Kind::Field, component, address, 0, binding.path), false).curves[0] = &curve.curve;
    }
}

// Finds a group by what it writes, so clips that animate the same value share one group and can be
// blended. An index is returned because a reference would not outlast the growth of the list. The
// path is that of the first binding, and masks are tested against it.
int PoseMixer::GroupFor(Kind kind, const Ref<Object>& target, void* address, int index, const std::string& path) {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const Group& group = m_groups[i];
        if (group.kind == kind && group.target == target && group.address == address && group.index == index)
            return static_cast<int>(i);
    }
    Group& group =
        m_groups.emplace_back(Group{.kind = kind, .target = target, .address = address, .index = index, .path = path});
    group.rest = ReadRest(kind, *target.Get(), address, index);
    group.mixed = group.rest;
    return static_cast<int>(m_groups.size() - 1);
}

// Fills the same lanes that Write reads: single numbers use only the first. The casts rely on Bind
// pairing each kind with a target of the fitting type.
PoseMixer::Value4 PoseMixer::ReadRest(Kind kind, Object& target, void* address, int index) {
    switch (kind) {
        case Kind::Position: {
            const Vector3 p = static_cast<Transform&>(target).LocalPosition();
            return {{p.x, p.y, p.z, 0}};
        }
        case Kind::Rotation: return {FromQuaternion(static_cast<Transform&>(target).LocalRotation())};
        case Kind::Scale: {
            const Vector3 s = static_cast<Transform&>(target).LocalScale();
            return {{s.x, s.y, s.z, 0}};
        }
        case Kind::BlendShape: return {{static_cast<SkinnedMeshRenderer&>(target).GetBlendShapeWeight(index), 0, 0, 0}};
        case Kind::Field: return {{*static_cast<float*>(address), 0, 0, 0}};
    }
    return {};
}

PoseMixer::Value4 PoseMixer::Sample(const Track& track, float time) const {
    const Group& group = m_groups[track.group];
    // Axes without a curve keep the rest pose: a rest of (1, 2, 3) with only a y curve at 5 gives
    // (1, 5, 3).
    Value4 value = group.rest;
    if (track.euler) {
        // Angles without a curve come from the rest rotation, and the quaternion is built only
        // once all three are known.
        Vector3 angles = ToQuaternion(group.rest.v).EulerAngles();
        float* axes[] = {&angles.x, &angles.y, &angles.z};
        for (int i = 0; i < 3; ++i)
            if (track.curves[i])
                *axes[i] = track.curves[i]->Evaluate(time);
        return {FromQuaternion(Quaternion::Euler(angles))};
    }
    // A rotation is left as its curves have it; the mix is made a unit once, at the end of its layer.
    for (int i = 0; i < 4; ++i)
        if (track.curves[i])
            value.v[i] = track.curves[i]->Evaluate(time);
    return value;
}

void PoseMixer::BeginLayer(bool additive) {
    m_additive = additive;
    // Only groups that the last layer touched need clearing. A zero `layerWeight` also means "not
    // yet listed", so it must be reset along with the list.
    for (const int index : m_layerGroups) {
        m_groups[index].layer = {};
        m_groups[index].layerWeight = 0;
    }
    m_layerGroups.clear();
}

void PoseMixer::AddClip(const AnimationClip& clip, float time, float weight) {
    if (!(weight > 0))
        return;
    for (const Track& track : TracksOf(clip).tracks) {
        Group& group = m_groups[track.group];
        Value4 value = Sample(track, time);
        const bool rotation = group.kind == Kind::Rotation;
        if (m_additive) {
            const Value4 first = Sample(track, 0);
            if (rotation) {
                // The change is taken in the first frame's own space, which is why EndLayer
                // multiplies it on the right: first * (inverse of first * now) gives now.
                value.v =
                    FromQuaternion(ToQuaternion(Normalized(first.v)).Inverse() * ToQuaternion(Normalized(value.v)));
            } else {
                for (int i = 0; i < 4; ++i)
                    value.v[i] -= first.v[i];
            }
        }
        // The weight is above zero here, so a group is listed by its first sample only.
        if (group.layerWeight == 0)
            m_layerGroups.push_back(track.group);
        // Samples on opposite signs would cancel in the sum, so each is turned to the side of what
        // has been gathered.
        if (rotation && group.layerWeight > 0 && Dot(group.layer.v, value.v) < 0)
            for (float& component : value.v)
                component = -component;
        for (int i = 0; i < 4; ++i)
            group.layer.v[i] += value.v[i] * weight;
        group.layerWeight += weight;
    }
}

void PoseMixer::EndLayer(float weight, bool additive, const std::vector<std::string>* mask) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (const int index : m_layerGroups) {
        Group& group = m_groups[index];
        // The answer is kept by the mask's address, so the paths are compared again only when
        // another mask comes. The list must therefore keep its entries while it is in use.
        if (mask && group.maskKey != mask) {
            group.maskKey = mask;
            group.inMask = IsInMask(group.path, *mask);
        }
        const float total = group.layerWeight;
        const bool rotation = group.kind == Kind::Rotation;
        // Leaving before `sampled` is set means that a masked or weightless layer does not by
        // itself make Apply write the value.
        if ((mask && !group.inMask) || !(total > 0) || weight == 0)
            continue;
        group.sampled = true;

        if (additive) {
            std::array<float, 4> change = group.layer.v;
            if (rotation) {
                // Unweighted samples of a layer below full weight are taken as no change.
                change = Mix(FromQuaternion(Quaternion::Identity()), Normalized(change), std::min(total, 1.0f) * weight,
                             true);
                group.mixed.v = Normalized(FromQuaternion(ToQuaternion(group.mixed.v) * ToQuaternion(change)));
            } else {
                // The sum already carries the clip weights: a change of 3 at clip weight 0.5 and
                // layer weight 0.5 adds 0.75.
                for (int i = 0; i < 4; ++i)
                    group.mixed.v[i] += change[i] * weight;
            }
            continue;
        }

        std::array<float, 4> layer = group.layer.v;
        if (total >= 1) {
            if (!rotation)
                for (float& component : layer)
                    component /= total;
        } else {
            // The samples' missing share is filled by what lies below.
            std::array<float, 4> below = group.mixed.v;
            if (rotation && Dot(below, layer) < 0)
                for (float& component : below)
                    component = -component;
            // With a total of 0.25, a sample of 8 has put 2 in the sum; a 4 below adds 4 * 0.75,
            // which makes 5.
            for (int i = 0; i < 4; ++i)
                layer[i] += below[i] * (1 - total);
        }
        group.mixed.v =
            weight >= 1 ? (rotation ? Normalized(layer) : layer) : Mix(group.mixed.v, layer, weight, rotation);
    }
}

void PoseMixer::Apply(bool all) {
    for (Group& group : m_groups) {
        // The target is tested before Write follows it or the raw field address that lies inside
        // it.
        if ((all || group.sampled) && group.target)
            Write(group);
        // Reset for every group, written or not; otherwise additive layers would pile up from
        // frame to frame.
        group.mixed = group.rest;
        group.sampled = false;
    }
}

void PoseMixer::Write(const Group& group) const {
    const auto& v = group.mixed.v;
    Object& target = *group.target.Get();
    switch (group.kind) {
        case Kind::Position: static_cast<Transform&>(target).SetLocalPosition({v[0], v[1], v[2]}); break;
        case Kind::Rotation: static_cast<Transform&>(target).SetLocalRotation(ToQuaternion(v)); break;
        case Kind::Scale: static_cast<Transform&>(target).SetLocalScale({v[0], v[1], v[2]}); break;
        // The index was found on the mesh at binding, and the setter throws when the mesh has no
        // such shape, so a change of mesh calls for Rebind.
        case Kind::BlendShape: static_cast<SkinnedMeshRenderer&>(target).SetBlendShapeWeight(group.index, v[0]); break;
        case Kind::Field: *static_cast<float*>(group.address) = v[0]; break;
    }
}

}  // namespace velk
