/*
 * Sorts the scene's reflection probes by size on entering, then picks one from the camera's
 * position and view and fades the global shader values over to it. GetReflectionProbe alternates
 * between two states: while idle it searches with FindProbe, and on a new choice StartChange fills
 * set 2 and turns the fade on; StepChange then moves the blend until set 1 takes the new values.
 * The Next fields carry those values across the fade, so its end does not read the probe again.
 * Start and Dispose do nothing without a game scene.
 */
#include "render/quality/scene/water_reflection_probe_mod.h"

#include <cmath>

#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ZoEGame {

namespace {

constexpr const char* LERP_KEYWORD = "_REFPROBELERP_ON";
const PropertyId LERP = "_RefProbeLerp";
const PropertyId TEX1 = "_RefProbeTex1";
const PropertyId TEX2 = "_RefProbeTex2";
const PropertyId POSITION1 = "_RefProbePosition1";
const PropertyId BOX_MIN1 = "_RefProbeBoxMin1";
const PropertyId BOX_MAX1 = "_RefProbeBoxMax1";
const PropertyId POSITION2 = "_RefProbePosition2";
const PropertyId BOX_MIN2 = "_RefProbeBoxMin2";
const PropertyId BOX_MAX2 = "_RefProbeBoxMax2";

/// A probe's faces: six slices of one texture.
bool IsCubeMap(const Ref<Texture>& texture) {
    // A missing texture fails both casts and so ends as false.
    if (const auto* faces = dynamic_cast<const RenderTexture*>(texture.Get()))
        return faces->Slices() == 6;
    if (const auto* faces = dynamic_cast<const Texture2DArray*>(texture.Get()))
        return faces->Slices() == 6;
    return false;
}

Vector4 Point(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}

}  // namespace

WaterReflectionProbeMod& WaterReflectionProbeMod::Inst() {
    static WaterReflectionProbeMod instance;
    return instance;
}

void WaterReflectionProbeMod::Start() {
    const auto scene = ZoEngine::ZoERoot::Scene();
    if (!scene)
        return;
    // The delegate is read, extended and written back, which keeps handlers that others have
    // added.
    Action<> enter = scene->GetOnEnterScene();
    enter += {this, &WaterReflectionProbeMod::OnEnterScene};
    scene->SetOnEnterScene(enter);
    Action<> leave = scene->GetOnLeaveScene();
    leave += {this, &WaterReflectionProbeMod::OnLeaveScene};
    scene->SetOnLeaveScene(leave);
}

void WaterReflectionProbeMod::Dispose() {
    const auto scene = ZoEngine::ZoERoot::Scene();
    if (!scene)
        return;
    Action<> enter = scene->GetOnEnterScene();
    // Object and method have to be the same pair that Start added, or the handler stays attached.
    enter -= {this, &WaterReflectionProbeMod::OnEnterScene};
    scene->SetOnEnterScene(enter);
    Action<> leave = scene->GetOnLeaveScene();
    leave -= {this, &WaterReflectionProbeMod::OnLeaveScene};
    scene->SetOnLeaveScene(leave);
}

void WaterReflectionProbeMod::OnEnterScene() {
    for (const Ref<ReflectionProbe>& probe : Scene::FindComponents<ReflectionProbe>()) {
        // Height plays no part, and the limit itself is still normal: 300 by 300 is normal, 301 by
        // 20 is big. Entries are appended, so the lists rely on OnLeaveScene having emptied them.
        const Vector3 size = probe->size;
        (size.x > BIG_PROBE_SIZE || size.z > BIG_PROBE_SIZE ? bigProbes : normalProbes).push_back(probe);
    }
}

void WaterReflectionProbeMod::OnLeaveScene() {
    normalProbes.clear();
    bigProbes.clear();
}

// Tries three choices in order: a normal probe whose box holds the camera, the best-scored normal
// probe ahead, then a big probe ahead. `forward` must have length one for the dot products to be
// cosines.
Ref<ReflectionProbe> WaterReflectionProbeMod::FindProbe(Vector3 c, Vector3 forward) const {
    Ref<ReflectionProbe> candidate;
    float best = std::numeric_limits<float>::max();
    for (const Ref<ReflectionProbe>& probe : normalProbes) {
        if (!probe)
            continue;
        const Bounds b = probe->GetBounds();
        // Tested from above, without height. The first match in list order wins at once, even over
        // a candidate scored earlier.
        if (c.x > b.Min().x && c.x < b.Max().x && c.z > b.Min().z && c.z < b.Max().z)
            return probe;
        const Vector3 v = b.center - c;
        // The small addend keeps the division below defined when the camera is exactly at the
        // centre.
        const float d = v.Magnitude() + 0.0001f;
        if (d > 300)
            continue;
        const float g = Vector3::Dot(v / d, forward);
        // Lower is better, and a probe straight ahead may be farther away: distance 100 at cosine
        // 0.9 scores 10 and beats distance 40 at cosine 0.6, which scores 16. Cosines up to 0.5,
        // so 60 degrees or more off the view, are refused below.
        const float score = d * (1 - std::max(g, 0.5f));
        if (g > 0.5f && score < best) {
            best = score;
            candidate = probe;
        }
    }
    if (candidate)
        return candidate;
    // Big probes are the fallback, with no distance limit and no score: the first one within about
    // 69 degrees of the view is taken.
    for (const Ref<ReflectionProbe>& probe : bigProbes) {
        if (!probe)
            continue;
        const Vector3 v = probe->GetBounds().center - c;
        if (Vector3::Dot(v / (v.Magnitude() + 0.0001f), forward) > 0.35f)
            return probe;
    }
    return nullptr;
}

void WaterReflectionProbeMod::GetReflectionProbe() {
    const auto zoeCamera = ZoEngine::ZoERoot::ZoECameraImp();
    const Ref<Camera> camera = zoeCamera ? zoeCamera->GetCamera() : nullptr;
    if (!camera)
        return;
    const float now = Time::Now();
    // Searches at most about twice a second and not during a fade, so a running fade is not
    // restarted. The lowest float as the initial time lets the first search through.
    if (!IsChange && now - LastFindChangeTime > 0.5f) {
        const Transform& eye = *camera->GetTransform();
        const Ref<ReflectionProbe> chosen = FindProbe(eye.Position(), eye.Forward());
        LastFindChangeTime = now;
        // When nothing is found, the present probe stays. CurProbe already names the new probe
        // while it fades in, so finding it again starts nothing.
        if (chosen && chosen != CurProbe)
            StartChange(chosen, now);
    }
    if (IsChange)
        StepChange(now);
}

void WaterReflectionProbeMod::StartChange(const Ref<ReflectionProbe>& probe, float now) {
    IsChange = true;
    ChangeStartTime = now;
    CurProbe = probe;
    Shader::SetGlobalKeyword(LERP_KEYWORD, true);
    PropertyBlock& globals = Shader::Globals();
    globals.SetFloat(LERP, 0);
    const Ref<Texture> texture = probe->GetTexture();
    // A texture that is not six slices is replaced by none, yet the fade still runs with the
    // probe's position and box.
    NextTexture = IsCubeMap(texture) ? texture : nullptr;
    const Bounds bounds = probe->GetBounds();
    NextCenter = probe->GetTransform()->Position();
    NextBoxMin = bounds.Min();
    NextBoxMax = bounds.Max();
    globals.SetTexture(TEX2, NextTexture);
    globals.SetVector(POSITION2, Point(NextCenter));
    globals.SetVector(BOX_MIN2, Point(NextBoxMin));
    globals.SetVector(BOX_MAX2, Point(NextBoxMax));
}

void WaterReflectionProbeMod::StepChange(float now) {
    // One second gives 0.5 and two seconds give 1. The frame that starts a fade also comes here,
    // with 0.
    const float t = (now - ChangeStartTime) * 0.5f;
    PropertyBlock& globals = Shader::Globals();
    if (t <= 1) {
        globals.SetFloat(LERP, t);
        return;
    }
    IsChange = false;
    ChangeStartTime = std::numeric_limits<float>::max();
    Shader::SetGlobalKeyword(LERP_KEYWORD, false);
    // Set 1 now has to hold the new probe, because the next fade overwrites set 2.
    globals.SetTexture(TEX1, NextTexture);
    globals.SetVector(POSITION1, Point(NextCenter));
    globals.SetVector(BOX_MIN1, Point(NextBoxMin));
    globals.SetVector(BOX_MAX1, Point(NextBoxMax));
}

}  // namespace velk::ZoEGame
