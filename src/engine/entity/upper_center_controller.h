#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "runtime/scene/component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
class Transform;
}  // namespace velk

namespace velk::ZoEngine {

namespace Implement {
class ActorAvatar;
}

/// Keeps a character's centre bone on its fake-centre bone after the animation, and while animator states ask for
/// it drives the animator float "TurnCenter" from the horizontal angle between the facing and the spine. On the
/// character's object; the actor initialises it at each load. Main thread only.
class UpperCenterController : public Component {
public:
    Ref<Transform> mCenter;
    Ref<Transform> mVirtualCenter;
    Ref<Transform> mSpine;
    Ref<Animator> animator;
    /// Degrees taken off the measured spine angle.
    float spineAngleOffset = 0;
    bool adjustTurnCenter = false;
    std::set<std::int32_t> adjustStates;
    float turnCenterParam = 0;
    static inline std::int32_t TurnCenterHash = 0;
    bool EnableTurnCenter = true;
    Implement::ActorAvatar* actorAvatarOwner = nullptr;
    float dampVelocity = 0;

    /// Takes the bones through the avatar, which makes missing ones from the skeleton's records.
    void Init(Implement::ActorAvatar* actorAvatar);
    void AppendAdjustState(std::int32_t id);
    void RemoveAdjustState(std::int32_t id);
    /// Signed degrees about up from the facing to the spine's up axis, both flattened, less the offset.
    float CalcSpineAngle() const;
    /// The direct child of that name, else the first one found depth first; none for a blank name.
    static Ref<Transform> FindChild(const Ref<Transform>& parent, const std::string& name);

    static void Describe(TypeBuilder<UpperCenterController>& type);

private:
    void OnEnable() override;
    void OnLateUpdate() override;
};

}  // namespace velk::ZoEngine
