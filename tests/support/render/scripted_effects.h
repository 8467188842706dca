#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/actor/effects/effect_ctrl_base.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/scene/object.h"
#include "runtime/scene/ref.h"

namespace velk::test {

/// A level-of-detail object without a scene: it shows the level that its parameters allow (`distanceLevel` stands
/// for the distance) and counts what it is told. It ends when culled, when `Stop` finds `endsOnStop`, or by `Destroy`.
class ScriptedEffectLodGroup final : public Object, public Quarv::IEffectLodGroup {
public:
    const std::string& Name() const override { return m_Name; }

    bool IsLoop() const override { return (param.flag & Flag::IsLoop) != 0; }
    int CurLod() const override { return alive ? target : -1; }
    int TargetLodShow() const override { return target; }
    bool Init(const Param& given) override {
        param = given;
        alive = true;
        ++inits;
        Choose();
        return true;
    }
    void Destroy() override {
        alive = false;
        ++destroys;
    }
    void UpdateLodParams(int minLod, float lodBias) override {
        ++lodUpdates;
        param.minLod = minLod;
        param.lodBias = lodBias;
        Choose();
    }
    void UpdateTransformParams(const Quarv::LodCommonTransformParam& transform) override {
        param.transform = transform;
    }
    Quarv::LodCommonTransformParam GetTransformParams() const override { return param.transform; }
    Vector3 GetPosition() const override { return param.transform.pos; }
    void UpdatePosition(Vector3 position) override { param.transform.pos = position; }
    void UpdatePositionIfMoved(Vector3 position) override {
        if (!(position == param.transform.pos))
            param.transform.pos = position;
    }
    void UpdateEffect() override {
        ++updates;
        if (const std::function<void()> hook = onUpdate)
            hook();
        if (alive && target >= param.lodCount)
            Destroy();
    }
    Ref<SceneObject> GetCurGameObject() const override { return object; }
    void SetVisible(bool visible) override {
        shown = visible;
        ++visibleChanges;
    }
    void SetSpeed(float value) override { speed = value; }
    void SetParticleScaleMode(ParticleScalingMode) override {}
    bool IsAlive() const override { return alive; }
    void Play() override { ++plays; }
    void Stop() override {
        ++stops;
        if (endsOnStop)
            Destroy();
    }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    /// The level that the distance alone would pick.
    int distanceLevel = 0;
    bool endsOnStop = false;
    /// Runs inside each `UpdateEffect`.
    std::function<void()> onUpdate;
    /// What it shows, when a test gives it something to show.
    Ref<SceneObject> object;

    Param param;
    int target = 0;
    bool alive = false;
    bool shown = true;
    bool paused = false;
    float speed = 1;
    int inits = 0, destroys = 0, updates = 0, lodUpdates = 0, stops = 0, plays = 0, visibleChanges = 0;

private:
    void Choose() { target = std::clamp(std::max(distanceLevel, param.minLod), 0, std::max(0, param.lodCount)); }

    std::string m_Name = "Scripted Effect";
};

/// A controller on a `ScriptedEffectLodGroup`.
class ScriptedEffectCtrl final : public Quarv::EffectCtrlBase {
public:
    explicit ScriptedEffectCtrl(Quarv::EffectMgrBase* mgr) : EffectCtrlBase(mgr) {}

    ScriptedEffectLodGroup& Lod() const { return static_cast<ScriptedEffectLodGroup&>(*Effect()); }

    int made = 0;

protected:
    Ref<Object> CreateEffectLodGroup() override {
        ++made;
        return MakeRef<ScriptedEffectLodGroup>();
    }
};

/// A manager whose controllers are scripted, and which keeps the requests that it was given.
class ScriptedEffectMgr final : public Quarv::EffectMgrBase {
public:
    std::shared_ptr<Quarv::EffectCtrlBase> CreateEffectCtrl() override {
        return std::make_shared<ScriptedEffectCtrl>(this);
    }
    std::shared_ptr<Quarv::EffectCtrlBase> CreateEffectInst(const CreateEffectParam& param) override {
        asked.push_back(param);
        return EffectMgrBase::CreateEffectInst(param);
    }

    std::vector<CreateEffectParam> asked;
};

}  // namespace velk::test
