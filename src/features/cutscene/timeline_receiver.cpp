/*
 * Dispatches a passing marker by its C++ type to the director, the game code, the playable that
 * sent it or the camera shaker. Marker types without a branch here fall through with no effect.
 * The receiver keeps no state of its own, so each notification is handled by itself.
 */
#include "features/cutscene/timeline_receiver.h"

#include "app/events/scene.h"
#include "app/main/main.h"
#include "base/reflection/describe.h"
#include "camera/zoe_camera.h"
#include "camera/zoe_camera_shake.h"
#include "engine/core/zoe_root.h"
#include "features/cutscene/markers/cutscene_markers.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/sequencer/director.h"
#include "runtime/sequencer/playable.h"

namespace velk::ZoEGame {
namespace {

/// The game scene's camera, or the main camera outside the running game.
Ref<Camera> ShakenCamera() {
    if (!Main::Inst)
        return Camera::Main();
    const std::shared_ptr<ZoEngine::ZoECamera> camera = ZoEngine::ZoERoot::ZoECameraImp();
    // There may be no scene camera; the empty result makes OnNotify drop the shake.
    return camera ? camera->GetCamera() : Ref<Camera>();
}

}  // namespace

void TimelineReceiver::OnNotify(Playable& origin, const Marker& notification, const Ref<Object>& /*context*/) {
    const Ref<Director> director = origin.Graph().GetResolver().As<Director>();
    if (!director)
        return;
    // The marker classes are final, so at most one cast succeeds and the order of the branches
    // does not matter.
    if (const auto* jump = dynamic_cast<const JumpSignalEmmiter*>(&notification)) {
        director->SetTime(jump->m_JumpTime);
    } else if (const auto* qte = dynamic_cast<const QteSignalEmmiter*>(&notification)) {
        Events::TimeLine::OnStartQte.SafeInvoke(qte->m_QteId);
    } else if (const auto* slow = dynamic_cast<const SlowSignalEmitter*>(&notification)) {
        // Set on the playable that sent the marker, whereas a jump acts on the director.
        origin.SetSpeed(slow->m_SlowRate);
    } else if (const auto* shake = dynamic_cast<const CameraShakeEmitter*>(&notification)) {
        if (const Ref<Camera> camera = ShakenCamera())
            ZoEngine::ZoECameraShake::Instance().DoShake(camera, shake->numberOfShakes, shake->shakeAmount,
                                                         shake->rotationAmount, shake->distance, shake->speed,
                                                         shake->decay, shake->multiplyByTimeScale);
    }
}

VELK_REGISTER_TYPE(TimelineReceiver, "ZoEGame.TimelineReceiver").Base<Component>();

}  // namespace velk::ZoEGame
