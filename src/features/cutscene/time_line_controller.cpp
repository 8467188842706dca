/*
 * Remembers which scene objects a cut-scene was authored with, so that game code can look them up
 * by output name and undo a rebinding. The record is made at creation; lookups and resets read it
 * without changing it. Rebinding, by TimelineHelper for instance, has to come later, or the
 * replacement would be recorded as the start object.
 */
#include "features/cutscene/time_line_controller.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "features/cutscene/timeline_util.h"
#include "runtime/camera_rig/virtual_camera.h"
#include "runtime/sequencer/director.h"

namespace velk::ZoEGame {

void TimeLineController::OnCreate() {
    m_director = GetSceneObject()->GetComponent<Director>();
    RecordStartBinds();
    m_virtualCamera = GetSceneObject()->GetComponentInChildren<VirtualCamera>(Include::Inactive);
}

void TimeLineController::RecordStartBinds() {
    if (!m_director || !m_director->sequence)
        return;
    for (const SequenceOutput& output : m_director->sequence->Outputs()) {
        const Ref<Transform> bound = TimelineUtil::FetchAttachOfTrack(output.source.get(), m_director);
        if (!bound)
            continue;
        // The first output of a name wins; a later one is logged and left out of the record.
        if (m_startBinds.contains(output.streamName)) {
            D::error("shuchu  重复TimeLine轨道名 " + GetSceneObject()->Name());
            continue;
        }
        m_startBinds.insert_or_assign(output.streamName, StartBind{output.source, bound->GetSceneObject()});
    }
}

void TimeLineController::ResetBinds() {
    if (!m_director)
        return;
    for (const auto& [name, bind] : m_startBinds) {
        if (!bind.second)
            continue;
        bind.second->SetActive(true);
        m_director->SetBinding(bind.first.get(), bind.second);
    }
}

void TimeLineController::SetFov(float fov) {
    if (m_virtualCamera)
        m_virtualCamera->lens.fieldOfView = fov;
}

Ref<SceneObject> TimeLineController::GetStartGameObject(std::string_view keyName) const {
    const auto found = m_startBinds.find(std::string(keyName));
    return found == m_startBinds.end() || !found->second.second ? Ref<SceneObject>() : found->second.second;
}

VELK_REGISTER_TYPE(TimeLineController, "ZoEGame.TimeLineController").Base<Component>();

}  // namespace velk::ZoEGame
