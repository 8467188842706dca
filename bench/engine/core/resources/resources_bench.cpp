/*
 * Times three jobs of the resource layer: parsing a bundle map, loading and releasing a prefab,
 * and working through a long queue of loads. The first is set against Base64 decoding plus filling
 * a map of names, the second against a bare Instantiate and Destroy. The third runs against itself
 * with a tenth of the loads, so it measures how the cost grows.
 */
#include <unordered_map>

#include "base/crypto/base64.h"
#include "base/reflection/type_of.h"
#include "bench/support/comparison.h"
#include "engine/core/bundle_map/asset_reference_manager.h"
#include "engine/core/bundle_map/zoe_bundle_map.h"
#include "engine/core/resources/resource_manager.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/instantiate.h"
#include "runtime/system/log.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/scripted_reads.h"

namespace velk::bench {
namespace {

using ZoEngine::LoadPriority;
using ZoEngine::ResourceManager;
using ZoEngine::ZoERoot;
using ZoEngine::Implement::AssetReferenceManager;
using ZoEngine::Implement::ZoEBundleInfo;
using ZoEngine::Implement::ZoEBundleMap;

std::string BundleName(int number) {
    return "content_" + std::to_string(number) + ".bundle";
}

std::string AssetName(int number) {
    return "model_part_" + std::to_string(number) + ".asset";
}

/// Ten assets each. Most need three of 200 shared bundles, which each need one of the first ten.
std::vector<ZoEBundleInfo> ManyBundles(int count) {
    std::vector<ZoEBundleInfo> bundles;
    for (int i = 0; i < count; ++i) {
        // Bundle i holds assets i * 10 to i * 10 + 9, so n bundles cover all numbers below 10 * n.
        // ResourceQueue relies on this when it loads assets by number.
        ZoEBundleInfo& bundle = bundles.emplace_back(ZoEBundleInfo{BundleName(i)});
        for (int asset = 0; asset < 10; ++asset)
            bundle.Assets.insert(AssetName(i * 10 + asset));
        // Bundle 210 needs bundles 20, 80 and 18. The last formula stays among the shared bundles
        // up to i = 4999, which gives 10 + 199 = 209. A count above 5000 would make bundles depend
        // on others outside the shared ones.
        if (i >= 210)
            bundle.Dependencies = {BundleName(10 + i % 200), BundleName(10 + i * 7 % 200), BundleName(10 + i / 25)};
        else if (i >= 10)
            bundle.Dependencies = {BundleName(i % 10)};
    }
    return bundles;
}

}  // namespace

VELK_BENCHMARK(BundleMapParse) {
    const std::vector<ZoEBundleInfo> bundles = ManyBundles(5000);
    const std::string text = ZoEBundleMap().ToString(bundles);
    Compare(
        {.target = 2.5},
        [&] {
            AssetReferenceManager::loadMapConfigCallback(text);
            AssetReferenceManager::Clear();
        },
        [&] {
            benchmark::DoNotOptimize(Base64::Decode(std::string_view(text).substr(13)));
            // Local to the pass, so freeing its 50,000 entries is timed too, as Clear is on the
            // other side.
            std::unordered_map<std::string, std::string> names;
            for (const ZoEBundleInfo& bundle : bundles)
                for (const std::string& asset : bundle.Assets)
                    names.emplace(asset, bundle.Name);
        });
}

VELK_BENCHMARK(PooledInstance) {
    const test::TempFolder package;
    Application::PackageFolder = package.Path();
    test::PackedWorld world;
    // One child here and 28 from the loop make 29, so the prefab has 30 objects with its root.
    std::string children = "{}";
    for (int i = 2; i < 30; ++i)
        children += ",{}";
    world.content.Write("units/tree.prefab", R"({"children": [)" + children + "]}");
    world.Pack();
    world.Start();

    Ref<SceneObject> instance;
    const ZoEngine::LoadedCallback keep = [&](const std::string&, const Ref<Object>& object) {
        instance = object.As<SceneObject>();
    };
    const auto loadAndRelease = [&] {
        // Cleared first, or the loop below would see the object of the previous load and end at
        // once. The loop has no other way out, so the load must deliver an object.
        instance = nullptr;
        auto* handle = ZoERoot::ResMgr().LoadAssetAsync("tree.prefab", TypeOf<Object>(), keep, LoadPriority::Default);
        while (!instance)
            FrameLoop::RunFrame();
        handle->Release(1000);
    };
    // An untimed first load, which also provides the instance that the baseline's source is copied
    // from.
    loadAndRelease();
    // A copy of its own, because the instance has already been released and a later load may use
    // it again.
    const Ref<SceneObject> source = CopyAsTemplate(instance);
    source->SetActive(true);
    Compare({.target = 0.5}, loadAndRelease, [&] {
        Destroy(Instantiate(source));
        FrameLoop::RunFrame();
    });
}

VELK_BENCHMARK(ResourceQueue) {
    Log::SetConsoleEnabled(false);
    test::ScriptedReads reads;
    test::PackedWorld world;
    world.Start({}, ZoEngine::ResourceMode::Resource);
    ResourceManager::Mode = ZoEngine::ResourceMode::StreamingAssets;

    // The map and the clean-up grow with the count on both sides, as the work itself should.
    const auto queueOf = [](int count) {
        // The map text is built once per side, outside the timed work. With ten assets a bundle,
        // 20,000 loads need 2,000 bundles.
        return [count, map = ZoEBundleMap().ToString(ManyBundles(count / 10))] {
            AssetReferenceManager::loadMapConfigCallback(map);
            std::vector<ZoEngine::IResLoader*> handles;
            // The priorities go 0, 19, 38, 57 and so on, and any 100 loads in a row use all values
            // from 0 to 99. The queue is therefore never filled in priority order.
            for (int i = 0; i < count; ++i)
                handles.push_back(
                    ZoERoot::ResMgr().LoadAssetAsync(AssetName(i), TypeOf<Object>(), {}, LoadPriority(i * 7919 % 100)));
            FrameLoop::RunFrame();
            ResourceManager::Close();
            // The handles are released after Close, so they have to stay valid through it.
            for (ZoEngine::IResLoader* handle : handles)
                handle->Release();
            FrameLoop::RunFrame();
            FrameLoop::RunFrame();
        };
    };
    // Ten times the loads should cost about ten times as much if the work is linear, and about a
    // hundred times if it is quadratic. The target of 25 lies between the two.
    Compare({.target = 25}, queueOf(20'000), queueOf(2'000));
}

}  // namespace velk::bench
