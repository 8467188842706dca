/*
 * A run starts one routine per skinned mesh, which bakes copies at the interval; each copy gets a
 * fade routine of its own that lowers its alpha and then returns it to the pool. The update counts
 * the life time down and at its end breaks the run and calls the callback. Breaking stops the
 * routines and pools the copies still shown. Later runs take their copies from the pool first, and
 * Release destroys them with their meshes and materials.
 */
#include "render/actor/controllers/motion_shadow_controller.h"

#include <algorithm>

#include "base/reflection/describe.h"
#include "engine/core/zoe_layer_def.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(MotionShadowController, "ZoEngine.MotionShadowController");

void MotionShadowController::Describe(TypeBuilder<MotionShadowController>& type) {
    type.Base<Component>();
}

void MotionShadowController::Init(std::span<const Value> /*param*/) {
    m_Pause = false;
    m_TimerTicks = 0;
    m_DestroyTicks = 0;
}

void MotionShadowController::StartMotionShadow(const Ref<Shader>& motionShader, float lifeTime, float fadeClearTime,
                                               float intervalTime, int shadowNum, Color shadowMainColor,
                                               Color shadowRimColor, float shadowRimRange, float shadowRimIntensity,
                                               float alpha, Action<> callback) {
    // Written so that a NaN life time is refused too. This return and the one for no renderers
    // leave a run that is going on untouched.
    if (!(lifeTime > 0) || !motionShader) {
        if (callback)
            callback();
        return;
    }
    std::vector<Ref<SkinnedMeshRenderer>> renders =
        GetSceneObject()->GetComponentsInChildren<SkinnedMeshRenderer>(Include::ActiveOnly);
    if (renders.empty())
        return;
    // This comes before the settings change, since the old routines read them as they run. The old
    // callback is then overwritten without a call.
    if (!m_IsFinish)
        BreakMotionShadow();

    m_MotionShadowShader = motionShader;
    m_Renders = std::move(renders);
    m_LifeTime = lifeTime;
    m_FadeClearTime = fadeClearTime;
    m_IntervalTime = intervalTime;
    m_ShadowNum = shadowNum;
    m_ShadowColor = shadowMainColor;
    m_ShadowRimColor = shadowRimColor;
    m_ShadowRimRange = shadowRimRange;
    m_ShadowRimIntensity = shadowRimIntensity;
    m_ShadowAlpha = alpha;
    m_Callback = std::move(callback);
    m_TimerTicks = lifeTime;
    m_DestroyTicks = 0;
    m_Pause = false;
    m_IsFinish = false;
    m_R2FMapDic.clear();
    // Five copies 0.1 s apart that fade over 0.5 s need about 0.9 s; a life time of 0.6 s cuts the
    // last fades short.
    for (const Ref<SkinnedMeshRenderer>& source : m_Renders)
        Track(StartRoutine(MakeShadows(source)));
}

// Takes the renderer by value, because the routine outlives the call that started it. The renderer
// may go during a wait, so it is tested before each copy.
Routine MotionShadowController::MakeShadows(Ref<SkinnedMeshRenderer> source) {
    for (int made = 0; made < m_ShadowNum; ++made) {
        if (!source)
            co_return;
        MakeCopy(source);
        if (made + 1 < m_ShadowNum)
            co_await Wait::Seconds(m_IntervalTime);
    }
}

void MotionShadowController::Track(RoutineHandle routine) {
    // A long run starts a fade for every copy: forget the ended ones as it goes.
    if (m_Routines.size() >= 64)
        std::erase_if(m_Routines, [](const RoutineHandle& run) { return !run.IsRunning(); });
    m_Routines.push_back(std::move(routine));
}

Ref<MeshRenderer> MotionShadowController::TakeCopy(bool wantsMaterial) {
    Ref<MeshRenderer> copy;
    while (!copy && !m_CacheGoMeshFilters.empty()) {
        copy = m_CacheGoMeshFilters.back();
        m_CacheGoMeshFilters.pop_back();
    }
    if (copy) {
        copy->GetSceneObject()->SetActive(true);
        // A copy first made for a mesh without a material has none yet.
        if (wantsMaterial && !copy->SharedMaterial()) {
            m_CacheShadowMats.push_back(MakeRef<Material>(m_MotionShadowShader));
            copy->SetMaterial(m_CacheShadowMats.back());
        }
        return copy;
    }
    const Ref<SceneObject> object = SceneObject::Create(MOTION_OBJ_NAME);
    object->SetLayer(ZoELayerDef::MotionShadow);
    copy = object->AddComponent<MeshRenderer>();
    copy->shadowCastingMode = ShadowCastingMode::Off;
    copy->mesh = MakeRef<Mesh>();
    // Each mesh is kept once, with the object that uses it for its whole life.
    m_CacheMeshes.push_back(copy->mesh);
    if (wantsMaterial) {
        m_CacheShadowMats.push_back(MakeRef<Material>(m_MotionShadowShader));
        copy->SetMaterial(m_CacheShadowMats.back());
    }
    return copy;
}

void MotionShadowController::MakeCopy(const Ref<SkinnedMeshRenderer>& source) {
    const Ref<Material> sourceMaterial = source->SharedMaterial();
    const Ref<MeshRenderer> copy = TakeCopy(bool(sourceMaterial));
    if (sourceMaterial) {
        Material& material = *copy->SharedMaterial();
        // Copying brings the source's own values, so the run's colours and rim settings have to be
        // written after it. A pooled material may come from a run with another shader, hence the
        // shader is set each time.
        material.CopyPropertiesFrom(*sourceMaterial);
        material.SetShader(m_MotionShadowShader);
        material.SetColor(SHADOW_COLOR, m_ShadowColor);
        material.SetFloat(SHADOW_RIM_POWER, m_ShadowRimRange);
        material.SetFloat(SHADOW_RIM_INTENSITY, m_ShadowRimIntensity);
        material.SetColor(SHADOW_RIM_COLOR, m_ShadowRimColor);
        material.SetFloat(SHADOW_ALPHA, m_ShadowAlpha);
    }
    if (!copy->mesh)
        copy->mesh = MakeRef<Mesh>();
    source->BakeMesh(copy->mesh);
    const Ref<Transform>& from = source->GetTransform();
    const Ref<Transform>& to = copy->GetTransform();
    to->SetPosition(from->Position());
    to->SetRotation(Quaternion::Euler(from->Rotation().EulerAngles()));
    // The pose is baked in the renderer's own space, without its scale: the copy takes the scale in the world, with
    // its sign, so that a mirrored renderer's copy is not mirrored back.
    to->SetLocalScale(from->WorldScale());
    // The copy is listed before its fade starts: with a fade time of 0 the fade never waits and
    // goes straight to taking it off the list.
    m_CurGoMeshFilters.push_back(copy);
    m_R2FMapDic.insert_or_assign(copy, source);
    Track(StartRoutine(Fade(copy)));
}

Routine MotionShadowController::Fade(Ref<MeshRenderer> copy) {
    const float fadeTime = m_FadeClearTime;
    // A copy shows at full strength in the frame it is made and fades over the next `fadeTime` seconds.
    for (float left = fadeTime; copy && left > 0;) {
        // m_Block is scratch space shared by all fades; it is filled and handed over with no wait
        // in between, so they do not mix. With a fade of 0.5 s and an alpha of 0.8, 0.4 s left
        // gives 0.64.
        m_Block = copy->properties;
        m_Block.SetFloat(SHADOW_ALPHA, std::max(0.0f, left / fadeTime) * m_ShadowAlpha);
        copy->properties = m_Block;
        co_await Wait::NextFrame();
        left -= ::velk::Time::DeltaTime();
    }
    Cache(copy);
    std::erase(m_CurGoMeshFilters, copy);
}

void MotionShadowController::Cache(const Ref<MeshRenderer>& copy) {
    if (!copy)
        return;
    copy->GetSceneObject()->SetActive(false);
    // A copy pooled twice could be handed out for two meshes at once.
    if (std::ranges::find(m_CacheGoMeshFilters, copy) == m_CacheGoMeshFilters.end())
        m_CacheGoMeshFilters.push_back(copy);
}

void MotionShadowController::OnUpdate() {
    if (m_Pause || m_IsFinish)
        return;
    m_TimerTicks -= ::velk::Time::DeltaTime();
    if (m_TimerTicks > 0)
        return;
    BreakMotionShadow();
    // The callback is taken out before the call, so it may start a new run, whose own callback is
    // then kept.
    if (const Action<> callback = std::exchange(m_Callback, {}))
        callback();
}

void MotionShadowController::BreakMotionShadow() {
    // Set before the early return, so that the countdown stops even when the routines have all
    // ended by themselves.
    m_IsFinish = true;
    const bool running = std::ranges::any_of(m_Routines, [](const RoutineHandle& run) { return run.IsRunning(); });
    if (!m_MotionShadowShader || !running)
        return;
    for (const RoutineHandle& run : std::exchange(m_Routines, {}))
        run.Stop();
    StopAllRoutines();
    // The stopped fades can no longer pool their copies, so it is done here.
    for (const Ref<MeshRenderer>& copy : std::exchange(m_CurGoMeshFilters, {}))
        if (copy && copy->GetSceneObject()->ActiveSelf())
            Cache(copy);
    if (m_DestroyTicks <= 0)
        m_DestroyTicks = MAX_DESTROY_TICKS;
    m_TimerTicks = 0;
}

void MotionShadowController::Release() {
    // The routines stop first, so that none touches an object that is being destroyed.
    BreakMotionShadow();
    for (const Ref<MeshRenderer>& copy : std::exchange(m_CurGoMeshFilters, {}))
        if (copy)
            Destroy(copy->GetSceneObject());
    for (const Ref<MeshRenderer>& copy : std::exchange(m_CacheGoMeshFilters, {}))
        if (copy)
            Destroy(copy->GetSceneObject());
    for (const Ref<Mesh>& mesh : std::exchange(m_CacheMeshes, {}))
        Destroy(mesh);
    for (const Ref<Material>& material : std::exchange(m_CacheShadowMats, {}))
        Destroy(material);
    m_R2FMapDic.clear();
    m_Renders.clear();
    m_MotionShadowShader = nullptr;
    m_Block.Clear();
}

void MotionShadowController::OnDestroy() {
    // After an earlier Release the lists are empty, and this finds nothing more to free.
    Release();
}

}  // namespace velk::ZoEngine
