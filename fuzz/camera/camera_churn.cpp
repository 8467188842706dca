/*
 * Turns the input bytes into a sequence of camera calls, where one byte makes one choice or one
 * number. Play runs Act until the bytes run out and steps a frame after some of the acts. Act
 * makes one call and then checks that the camera's position, distance and horizontal angle are
 * finite. A shake's finish callback can enter Act again, and it then draws from the same bytes.
 */
#include <cmath>

#include "base/value.h"
#include "camera/camera_custom_follow_ctrl.h"
#include "camera/camera_path_revert_ctrl.h"
#include "camera/zoe_camera_shake.h"
#include "fuzz/support/target.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/frame_driver.h"

namespace velk::ZoEngine::Implement {
namespace {

/// Plays the input as calls on a follow camera, its targets, shakes and reverts, some of them from inside a shake's
/// finish callback. Every camera value must stay finite while its inputs are.
class Churn {
public:
    explicit Churn(ByteView script) : m_script(script) {
        const Ref<SceneObject> object = SceneObject::Create("Main Camera");
        m_camera = object->AddComponent<Camera>();
        m_follow = object->AddComponent<CameraCustomFollowCtrl>();
        const Ref<BoxCollider> wall = SceneObject::Create("Wall")->AddComponent<BoxCollider>();
        wall->GetTransform()->SetPosition({0, 1, -3});
        wall->SetSize({6, 4, 0.2f});
        // NewTarget skips a missing m_follow, so the component has to be added before this call
        // for the first target to be followed.
        NewTarget();
    }

    void Play() {
        while (!m_script.empty()) {
            Act();
            // Draw gives 0 for a spent script, so a frame always follows the act that took the
            // last byte.
            if (Draw(3) == 0)
                m_frames.Step();
        }
        m_frames.StepFrames(3);
        // The cancelled shake gets one more frame before the check that the view override is gone.
        ZoECameraShake::Instance().DoCancelShake();
        m_frames.Step();
        fuzz::Expect(!m_camera || !m_camera->HasViewOverride());
    }

private:
    std::size_t Draw(std::size_t count) {
        // A spent script yields 0 without end, so an act that began with the last byte still
        // completes, with choice 0 for the rest.
        if (m_script.empty())
            return 0;
        const std::size_t value = m_script[0] % count;
        m_script = m_script.subspan(1);
        return value;
    }

    // Gives whole numbers from -20 to 20: byte 45 gives 45 % 41 = 4, hence -16. A spent script
    // gives -20.
    float Number() { return static_cast<float>(Draw(41)) - 20; }

    void NewTarget() {
        m_target = SceneObject::Create("Hero")->GetTransform();
        m_target->SetPosition({Number() / 4, 0, Number() / 4});
        if (m_follow)
            m_follow->SetTarget(m_target, Draw(2) == 0);
    }

    void Shake(bool chained) {
        // The callback holds a plain pointer to this object, so it is valid only while the Churn
        // lives; Play cancels the running shake before it returns.
        const Action<> done = chained ? Action<>([this] { Act(); }) : Action<>();
        ZoECameraShake::Instance().DoShake(Draw(4) == 0 ? Ref<Camera>() : m_camera, static_cast<int>(Draw(4)),
                                           {Number(), Number(), 0}, {Number(), 0, Number()}, Number() / 10, Number(),
                                           Number() / 10, Draw(2) == 0, done);
    }

    void Act() {
        // Returning here draws nothing, but Play's own Draw(3) still takes a byte each turn, so
        // its loop ends.
        if (!m_follow)
            return;
        switch (Draw(14)) {
            case 0: m_follow->setFollowType(static_cast<CameraFollowType>(Draw(3))); break;
            case 1: m_follow->TouchDirect(Number(), Number()); break;
            case 2: {
                float real = 0;
                m_follow->TouchDistance(Number(), real);
                break;
            }
            case 3: m_follow->SetDistance(Number(), Number() / 10, static_cast<ETransitionType>(Draw(4))); break;
            case 4: m_follow->SetHoriAngle(Number() * 20, Number() / 10, static_cast<ETransitionType>(Draw(4))); break;
            case 5: m_follow->SetVertAngle(Number(), Number() / 10, static_cast<ETransitionType>(Draw(4))); break;
            // m_target is not reset here. Its Ref is expected to test false once the object is
            // destroyed, which lets the next draw of this case make a new target.
            case 6:
                if (m_target)
                    DestroyNow(m_target->GetSceneObject());
                else
                    NewTarget();
                break;
            case 7: {
                const Ref<Transform> stare = SceneObject::Create("Enemy")->GetTransform();
                stare->SetPosition({Number(), 0, Number()});
                m_follow->SetStareTarget(Draw(3) == 0 ? Ref<Transform>() : stare, 0);
                break;
            }
            case 8: Shake(Draw(2) == 0); break;
            case 9: ZoECameraShake::Instance().DoCancelShake(); break;
            case 10: {
                const auto revert = m_camera->GetSceneObject()->AddComponent<CameraPathRevertCtrl>();
                // Adding 40 keeps both of these values between 20 and 60, so they are never zero
                // or negative.
                revert->SetRevertParams({Value(Ref<ZoECameraCtrl>(m_follow)), Value(m_camera), Value(m_target),
                                         Value(Number() + 40), Value(Number() + 40), Value(Vector3(0, 0, Number())),
                                         Value(Number() / 10)});
                break;
            }
            case 11:
                if (m_target)
                    m_target->SetPosition(m_target->Position() + Vector3(Number() / 10, 0, Number() / 10));
                break;
            case 12: m_follow->SetFollowMoveDir({Number(), Number()}); break;
            default: Draw(2) == 0 ? m_follow->SetStopMove() : m_follow->SetTouchScreen(Draw(2) == 0); break;
        }
        // Play may step a frame between acts, so this check also catches a bad value that the
        // frame before this act left behind.
        const Vector3 at = m_camera->GetTransform()->Position();
        fuzz::Expect(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        fuzz::Expect(std::isfinite(m_follow->Distance) && std::isfinite(m_follow->mhoriAngle));
    }

    ByteView m_script;
    test::FrameDriver m_frames;
    Ref<Camera> m_camera;
    Ref<CameraCustomFollowCtrl> m_follow;
    Ref<Transform> m_target;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    Churn(input).Play();
    // The Churn above is a temporary that dies with its statement, so its references are released
    // before the loop shuts down.
    FrameLoop::Shutdown();
}

}  // namespace velk::ZoEngine::Implement
