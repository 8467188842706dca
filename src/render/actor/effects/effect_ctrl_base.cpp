/*
 * Runs the life of one pooled effect instance, from Init under a new guid to Release. Update, Stop
 * and StopAndDestroy all end in Release, which clears the alive flag that handles and forwarders
 * test. The level-of-detail object outlives a single instance: Init makes one only when there is
 * none or it was destroyed, and the destructor removes it. Because that object can be destroyed
 * from outside, its reference is tested before the cached interface pointer is used.
 */
#include "render/actor/effects/effect_ctrl_base.h"

#include "base/errors.h"
#include "render/actor/effect_handle.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

// Defined here because the handle's header only forward-declares the controller.
bool EffectHandle::IsAlive() const {
    return EffectCtrlBase::Reach(*this) != nullptr;
}

QualityType EffectCtrlBase::FlagToQualityType(std::uint32_t flag) {
    // The order decides when several bits are set: IsSelf together with IsScene gives Self.
    if (flag & IsSelf)
        return QualityType::Self;
    return flag & IsScene ? QualityType::Scene : QualityType::Others;
}

EffectCtrlBase::~EffectCtrlBase() {
    // A manager that goes keeps its spare controllers to the end; their objects would stay in the scene. A group
    // that is no component has no object of its own.
    if (const Ref<Component> group = m_Effect.As<Component>())
        Destroy(group->GetSceneObject());
}

void EffectCtrlBase::CreateEffect() {
    m_Effect = CreateEffectLodGroup();
    // The cast to a reference throws std::bad_cast when the object lacks the interface, so a wrong
    // kind fails here and not at a later call.
    m_EffectPtr = m_Effect ? &dynamic_cast<IEffectLodGroup&>(*m_Effect) : nullptr;
}

bool EffectCtrlBase::Init(EffectSubMgr* subMgr, std::uint32_t guid, const Param& param) {
    m_SubMgr = subMgr;
    m_Guid = guid;
    m_Proto = param.proto;
    m_Flag = param.effParam.flag;
    m_Priority = param.priority;
    m_LifeTime = param.lifeTime;
    m_LoadFinishCallBack = param.cbLoadObjFinish;
    // A reused controller still holds the last instance's clock and hiding mask, so both start
    // over.
    m_CurTime = 0;
    m_InvisibleFlag = 0;
    m_Alive = true;
    if (!EffectNotNull())
        CreateEffect();
    m_EffectPtr->Init(param.effParam);
    AddOverheadOf(m_EffectPtr->TargetLodShow(), 1);
    return true;
}

void EffectCtrlBase::AddOverheadOf(int level, float sign) {
    // A level of -1 means that none is shown, and it has no entry in the prototype's table.
    if (level < 0 || !m_Proto || level >= m_Proto->lodCount || !m_SubMgr)
        return;
    m_SubMgr->AddOverhead(sign * At(m_Proto->lodOverhead, level));
}

void EffectCtrlBase::Update(float deltaTime) {
    if (!m_Alive)
        return;
    if (EffectNotNull()) {
        if (m_LifeTime > 0) {
            m_CurTime += deltaTime;
            // With a lifetime of 2 s, a clock at 1.9 and a step of 0.2, the time reaches 2.1, is
            // set back to 2 and the instance ends in this frame. A lifetime of 0 or less never
            // gets here.
            if (m_CurTime >= m_LifeTime) {
                m_CurTime = m_LifeTime;
                StopAndDestroy();
                return;
            }
        }
        m_EffectPtr->UpdateEffect();
        // Tested again because the update itself may have destroyed the object.
        if (EffectNotNull() && m_EffectPtr->IsAlive()) {
            AddOverheadOf(m_EffectPtr->TargetLodShow(), 1);
            return;
        }
    }
    Release();
}

void EffectCtrlBase::Stop() {
    if (!m_Alive)
        return;
    if (EffectNotNull()) {
        m_EffectPtr->Stop();
        // An object that is still alive after its stop is left to finish; Update releases the
        // instance once it is done.
        if (EffectNotNull() && m_EffectPtr->IsAlive())
            return;
    }
    Release();
}

void EffectCtrlBase::StopAndDestroy() {
    if (!m_Alive)
        return;
    if (EffectNotNull()) {
        m_EffectPtr->Stop();
        if (EffectNotNull())
            m_EffectPtr->Destroy();
    }
    Release();
}

void EffectCtrlBase::Release() {
    if (m_Alive) {
        // Cleared before the calls below, so a nested Release skips this block and the prototype's
        // count drops once per instance.
        m_Alive = false;
        if (EffectNotNull()) {
            AddOverheadOf(m_EffectPtr->TargetLodShow(), -1);
            m_EffectPtr->Destroy();
        }
        m_Mgr->DecreaseRefCount(m_Proto);
    }
    m_LoadFinishCallBack = {};
}

void EffectCtrlBase::OnQualitySettingUpdate() {
    if (!m_Alive || !m_Proto || !m_SubMgr)
        return;
    int minLod = 0;
    float lodBias = 0;
    // Fills minLod and lodBias from the group's quality for this flag, priority and prototype.
    m_SubMgr->UpdateLodParams(m_Flag, m_Priority, *m_Proto, minLod, lodBias);
    if (EffectNotNull())
        m_EffectPtr->UpdateLodParams(minLod, lodBias);
}

void EffectCtrlBase::OnEffectObjLoadFinish() {
    // A copy: the callback may end this instance, which drops the field.
    if (const DOnEffectObjLoadFinish callback = m_LoadFinishCallBack)
        callback(this);
}

const std::string* EffectCtrlBase::GetName() const {
    return m_Proto ? &m_Proto->pathBase : nullptr;
}

int EffectCtrlBase::TargetLodShow() const {
    return AliveAndEffectNotNull() ? m_EffectPtr->TargetLodShow() : -1;
}

void EffectCtrlBase::SetVisible(bool visible, std::uint32_t bits) {
    const bool wasShown = m_InvisibleFlag == 0;
    // Hiding with Default and then Custom1 gives 1, then 3. Showing Default leaves 2, still
    // hidden, so the object is told nothing; showing Custom1 gives 0 and shows it.
    m_InvisibleFlag = visible ? m_InvisibleFlag & ~bits : m_InvisibleFlag | bits;
    const bool shown = m_InvisibleFlag == 0;
    if (AliveAndEffectNotNull() && wasShown != shown)
        m_EffectPtr->SetVisible(shown);
}

void EffectCtrlBase::SetSpeed(float speed) {
    if (AliveAndEffectNotNull())
        m_EffectPtr->SetSpeed(speed);
}

void EffectCtrlBase::SetParticleScaleMode(ParticleScalingMode mode) {
    if (AliveAndEffectNotNull())
        m_EffectPtr->SetParticleScaleMode(mode);
}

void EffectCtrlBase::Play() {
    if (AliveAndEffectNotNull())
        m_EffectPtr->Play();
}

void EffectCtrlBase::Pause() {
    if (AliveAndEffectNotNull())
        m_EffectPtr->Pause();
}

void EffectCtrlBase::Resume() {
    if (AliveAndEffectNotNull())
        m_EffectPtr->Resume();
}

void EffectCtrlBase::UpdateTransformParams(const LodCommonTransformParam& transform) {
    if (AliveAndEffectNotNull())
        m_EffectPtr->UpdateTransformParams(transform);
}

Ref<SceneObject> EffectCtrlBase::GetCurGameObject() const {
    return AliveAndEffectNotNull() ? m_EffectPtr->GetCurGameObject() : nullptr;
}

LodCommonTransformParam EffectCtrlBase::GetTransformParams() const {
    if (AliveAndEffectNotNull())
        return m_EffectPtr->GetTransformParams();
    // The rotation is all zeros, not the identity, so it must not be applied as a rotation.
    return {nullptr, Vector3::Zero(), Quaternion{0, 0, 0, 0}, Vector3::Zero()};
}

}  // namespace velk::Quarv
