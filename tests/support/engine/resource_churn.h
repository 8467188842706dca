/*
 * Drives the resource manager with a byte script and then checks that nothing is left behind. Each
 * byte drawn picks an action or one of its arguments, and the callbacks of loads draw from the
 * same script, so the same bytes can nest actions inside callbacks. Handles wait in `m_held` and
 * unfinished downloads in `m_downloads` until an action or the end of `Play` settles them. The
 * world is packed and started once, in the constructor, and serves each later `Play`.
 */
#pragma once

#include "app/support/reference_pool.h"
#include "base/reflection/type_of.h"
#include "engine/core/resources/asset_bundle_manager.h"
#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/resource_manager.h"
#include "runtime/graphics/resources/bitmap.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/frame_driver.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_reads.h"

namespace velk::test {

/// Plays bytes as a sequence of loads, releases, frames, downloads and restarts, also from inside callbacks.
class ResourceChurn {
public:
    explicit ResourceChurn(FrameDriver& frames) : m_frames(frames) {
        m_world.content.Write("units/a.prefab", R"({"children": [{}]})");
        m_world.content.Write("units/b.mat", R"({"shader": "Unlit", "textures": {"_MainTex": "sheet.png"}})");
        m_world.content.Write("far/c.txt", "c");
        m_world.content.Write("town/d.scene", "{}");
        m_world.content.Write("ui_atlas/sheet.png", AsText(Bitmap::OfSize(1, 1).EncodePng()));
        m_world.content.Write("ui_atlas/ui.spriteatlas", R"({"texture": "sheet.png", "sprites": {"e": {}}})");
        m_world.Pack();
        m_world.Start();
        ZoEngine::EngineDelegate::DownloadAssetBundle = [this](const std::string&, const Action<>& done) {
            m_downloads.push_back(done);
        };
        ReferencePool::EnableStrictCheck = true;
    }

    /// Plays `script`, releases all that is still held and lets the delays pass. Tells what is wrong then, if anything.
    std::string Play(ByteView script) {
        m_log.errors.clear();
        m_world.remote = {"far.bundle"};
        // Ends because `Act` draws at least one byte each time. From then on each draw gives 0, so
        // a callback can only release and adds no new handles while the rest is drained.
        for (m_script = script; !m_script.empty();)
            Act(false);
        while (!m_held.empty())
            Release(0);
        FinishDownloads();
        // Runs at least 16 frames of one second, well past the longest release delay of 1, and
        // goes on while something loads. The limit of 1000 turns a load that never ends into a
        // message instead of a hang.
        for (int frame = 0; frame < 16 || (frame < 1000 && ZoEngine::ResourceManager::IsLoading()); ++frame)
            m_frames.Step(1);
        m_frames.StepFrames(2);
        return Leftovers();
    }

private:
    using ResourceManager = ZoEngine::ResourceManager;

    // Takes one byte modulo `count`, which must not be 0. A byte of 45 with a count of 32 gives
    // 13, which `Act` plays as a load.
    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t drawn = m_script.front() % count;
        m_script = m_script.subspan(1);
        return drawn;
    }

    // In a callback no frame is run, since the callback may itself come from a running frame.
    // Action 22 restarts the manager only if a second draw gives 0, and otherwise falls through to
    // a frame; handles held across a restart stay in `m_held` and are released later.
    void Act(bool inCallback) {
        const std::size_t action = Draw(32);
        if (action < 10)
            Release(Draw(256));
        else if (action < 20)
            Load();
        else if (action == 20)
            FinishDownloads();
        else if (action == 21)
            ResourceManager::ReleaseMemory();
        else if (action == 22 && Draw(4) == 0)
            ResourceManager::Close(), ResourceManager::Init(ZoEngine::ResourceMode::AssetBundle);
        else if (!inCallback)
            m_frames.Step(action == 23 ? 2 : FrameDriver::FRAME);
    }

    void Load() {
        static constexpr const char* NAMES[] = {"a.prefab", "b.mat", "c.txt", "e.png", "d.scene", "no.prefab", ""};
        const std::string name = NAMES[Draw(std::size(NAMES))];
        const auto priority = Draw(2) ? ZoEngine::LoadPriority::UIPrefab : ZoEngine::LoadPriority::Default;
        // Takes any arguments, so it fits both the load callbacks and the preload callback, which
        // has none.
        const auto react = [this](const auto&...) { Act(true); };
        ZoEngine::IProjectResource& resources = ZoEngine::ZoERoot::ResMgr();

        ZoEngine::IResLoader* handle;
        if (Draw(4) == 0)
            handle = resources.PreloadAsync(name, react, true);
        else if (name == "d.scene")
            handle = resources.LoadSceneAsync(name, react, priority, static_cast<SceneLoadMode>(Draw(2)));
        else if (name == "e.png")
            handle = resources.LoadAtlasAsync(name, react, priority);
        else
            handle = resources.LoadAssetAsync(name, TypeOf<Object>(), react, priority);
        // Added only after the call returns, so a callback that runs during the call can release
        // other handles but not this one.
        m_held.push_back(handle);
    }

    void Release(std::size_t choice) {
        if (m_held.empty())
            return;
        // Moves the chosen handle to the end and removes it before releasing it, so that a nested
        // release cannot pick it again. With 3 held, choice 7 takes index 1. The delay is -1, 0 or
        // 1.
        std::swap(m_held[choice % m_held.size()], m_held.back());
        ZoEngine::IResLoader* handle = m_held.back();
        m_held.pop_back();
        handle->Release(static_cast<float>(Draw(3)) - 1);
    }

    void FinishDownloads() {
        // Cleared first, so that the bundles already count as downloaded when the callbacks run.
        // The list is taken out whole because a callback may add to `m_downloads` during the loop.
        m_world.remote.clear();
        for (const Action<>& done : std::exchange(m_downloads, {}))
            done();
    }

    std::string Leftovers() const {
        for (const auto& [name, asset] : ZoEngine::Implement::AssetManager::GetAssetMaps())
            return "The asset " + name + " stays.";
        for (const auto& [name, bundle] : ZoEngine::Implement::AssetBundleManager::GetBundleMaps())
            return "The bundle " + name + " stays.";
        for (const ReferencePoolInfo& info : ReferencePool::GetAllReferencePoolInfos())
            if (info.UsingReferenceCount != 0)
                return Type::NameOf(*info.Type) + " is not pooled once for each use.";
        // Only errors about reference counts ("引用次数") or exceptions count as failures; other
        // logged errors are ignored.
        for (const std::string& error : m_log.errors)
            if (error.find("引用次数") != error.npos || error.find("Exception") != error.npos)
                return error;
        return ResourceManager::IsLoading() ? "It is still loading." : "";
    }

    FrameDriver& m_frames;
    ScriptedReads m_reads;
    LogCapture m_log;
    PackedWorld m_world;
    ByteView m_script;
    std::vector<ZoEngine::IResLoader*> m_held;
    std::vector<Action<>> m_downloads;
};

}  // namespace velk::test
