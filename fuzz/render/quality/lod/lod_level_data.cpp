/*
 * Spends the first input bytes on one object carrying both groups and the rest as a script: each
 * step takes an operation byte and its operands, runs one frame, then checks the levels the groups
 * report. Reader feeds both phases, so a byte more or less in the setup shifts the whole script.
 * LevelName gives the same names to authored levels and to deliveries, which is how a delivery
 * finds its load. The loads recorded in resources are checked only after the object is destroyed.
 */
#include <cstring>

#include "fuzz/support/target.h"
#include "render/quality/lod/custom_lod_group.h"
#include "render/quality/lod/streaming_lod_group.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

/// The bytes, read in order, 0 past the end.
struct Reader {
    ByteView bytes;
    std::size_t at = 0;
    bool More() const { return at < bytes.size(); }
    int Byte() { return More() ? bytes[at++] : 0; }
    /// Any bit pattern: NaN and infinities included.
    float Float() {
        // The first byte ends up highest, so 3F 80 00 00 gives 1.0f. memcpy keeps the bit pattern,
        // where a cast would convert the integer's value.
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | static_cast<std::uint32_t>(Byte());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    /// A distance that is mostly sensible, sometimes anything.
    float Distance() { return Byte() < 32 ? Float() : static_cast<float>(Byte()); }
};

std::string LevelName(int lod) {
    return "level" + std::to_string(lod) + ".prefab";
}

}  // namespace

// Authored level data for a streaming group and a custom group (up to eight levels, any distances), then frames of a
// viewer walking about while loads arrive, fail or stay away and the group's settings change.
VELK_FUZZ_TARGET(input) {
    // The driver is static and serves all inputs of the process, while resources is built anew for
    // each one.
    static test::FrameDriver frames;
    test::ScriptedResources resources;
    Reader reader{input};

    const Ref<SceneObject> viewer = SceneObject::Create("Viewer");
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Quarv::StreamingLODMgr::Instance()->SetTarget(viewer->GetTransform());
    CLOD::CustomLODGroup::EnableCustomLODGroup(viewer->GetTransform(), camera);

    const Ref<SceneObject> rock = SceneObject::Create("Rock");
    // Both groups are filled while the object is inactive, so activation meets finished tables.
    rock->SetActive(false);
    const auto streaming = rock->AddComponent<Quarv::StreamingLODGroup>();
    // Counts down from at most 8, and the names wrap at four: levels 7 and 3 both ask for
    // "level3.prefab".
    for (int lod = reader.Byte() % 9; lod > 0; --lod)
        streaming->steamingLods.push_back({LevelName(lod % 4), reader.Distance()});
    const auto custom = rock->AddComponent<CLOD::CustomLODGroup>();
    custom->m_Bounds = {{0, 0, 20}, {reader.Distance(), 5, reader.Distance()}};
    custom->m_JudgeOnlyByRange = reader.Byte() % 2 == 1;
    custom->m_WeatherRainShow = false;
    for (int lod = reader.Byte() % 9; lod > 0; --lod) {
        CLOD::CustomLOD& level = custom->m_LODS.emplace_back();
        level.m_ShowDistance = reader.Distance();
        level.m_DelayReleaseTime = reader.Distance() / 16;
        const float reach = reader.Distance();
        // Opposite corners of a cube around (0, 0, 20): a reach of 10 gives (10, 10, 30) and (-10,
        // -10, 10).
        level.m_Bounds = {{reach, reach, 20 + reach}, {-reach, -reach, 20 - reach}};
        for (int object = reader.Byte() % 3; object > 0; --object)
            level.m_Prefabs.push_back({.m_LODPrefabName = reader.Byte() % 4 == 0 ? "" : LevelName(object)});
    }
    rock->SetActive(true);

    // Keeps a reference to each delivered object so that the teardown can destroy it after the
    // loads are checked.
    std::vector<Ref<SceneObject>> arrivals;
    while (reader.More()) {
        switch (reader.Byte() % 6) {
            // Subtracting 128 puts the viewer on both sides of the origin: a one-byte distance of
            // 200 becomes 72.
            case 0: viewer->GetTransform()->SetPosition({reader.Distance() - 128, 0, reader.Distance() - 128}); break;
            case 1: {
                const int lod = reader.Byte() % 8;
                const std::string name = LevelName(lod % 4);
                if (reader.Byte() % 3 == 0) {
                    // An empty reference plays the load that failed.
                    resources.Deliver(name, {});
                } else {
                    arrivals.push_back(SceneObject::Create(name));
                    resources.Deliver(name, arrivals.back());
                }
                break;
            }
            case 2: streaming->Lod()->SetFadeDistance(reader.Byte() - 128, reader.Distance()); break;
            case 3: streaming->Lod()->SetLodLimit(reader.Byte() % 6 - 1, reader.Byte() % 6 - 1); break;
            case 4: camera->GetTransform()->SetLocalEulerAngles({0, static_cast<float>(reader.Byte()) * 2, 0}); break;
            default: rock->SetActive(!rock->ActiveSelf());
        }
        frames.Step();
        if (Quarv::LodGroupBase* lod = streaming->Lod()) {
            // Up to eight levels are authored, but the group may count four at most.
            fuzz::Expect(lod->LodCount() <= 4);
            // LodCount() itself is allowed, one past the last level. The level to load may not
            // exceed the level to show: with 2 shown, 0, 1 or 2 may load.
            fuzz::Expect(lod->TargetLodShow() >= 0 && lod->TargetLodShow() <= lod->LodCount());
            fuzz::Expect(lod->TargetLodLoad() >= 0 && lod->TargetLodLoad() <= lod->TargetLodShow());
        }
        // The cast matters: compared with an unsigned size, -1 would become a huge number and
        // fail.
        fuzz::Expect(custom->CurLODLevel() >= -1 && custom->CurLODLevel() < static_cast<int>(custom->m_LODS.size()));
    }

    // The object goes first and a frame runs, so that the groups have given up their loads before
    // the releases are counted.
    DestroyNow(rock);
    frames.Step();
    // Every load is given back exactly once, whatever happened to it.
    for (const auto& load : resources.loads)
        fuzz::Expect(load.releases == 1);
    for (const Ref<SceneObject>& arrival : arrivals)
        DestroyNow(arrival);
    DestroyNow(viewer);
    DestroyNow(camera->GetSceneObject());
    frames.Step();
}

}  // namespace velk
