/*
 * Times two asset paths: cloning a template tree against building the same tree by hand, and
 * reading one asset from a bundle of 1000 entries against a bundle of 10. Loads are awaited by
 * running frames on the calling thread until the request is done. Each turn discards or unloads
 * what it made, so that turns don't pile up.
 */
#include <thread>

#include "base/reflection/describe.h"
#include "bench/support/comparison.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/bundle_file.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/instantiate.h"
#include "tests/support/temp_folder.h"

namespace velk::bench {
namespace {

struct Follower : Component {
    Ref<Transform> target;
    float speed = 0;
};

VELK_REGISTER_TYPE(Follower, "Follower")
    .Base<Component>()
    .Field("target", &Follower::target)
    .Field("speed", &Follower::speed);

Ref<SceneObject> GrowTree(const Ref<SceneObject>& root) {
    constexpr int NODES = 30;
    std::array<Ref<Transform>, NODES> nodes{root->GetTransform()};
    for (int i = 1; i < NODES; ++i) {
        // Each node gets up to three children: nodes 1 to 3 hang under node 0, and node 29 under
        // node 9. The parent's index is always lower, so it is already filled in.
        const Ref<SceneObject> object = SceneObject::Create("Node", nodes[(i - 1) / 3]);
        nodes[i] = object->GetTransform();
        nodes[i]->SetLocalPosition({1, 2, 3});
        const Ref<Follower> follower = object->AddComponent<Follower>();
        // The previous node, not the parent: node 4 hangs under node 1 but targets node 3, so
        // references cross branches.
        follower->target = nodes[i - 1];
        follower->speed = 2;
    }
    return root;
}

void Discard(const Ref<SceneObject>& object) {
    Destroy(object);
    FrameLoop::RunFrame();
}

template <class T>
Ref<T> Await(const LoadRequest<T>& request) {
    for (; !request->isDone; std::this_thread::yield())
        FrameLoop::RunFrame();
    return request->result;
}

std::string WriteBundle(const test::TempFolder& folder, int assets) {
    std::vector<BundleEntry> entries;
    for (int i = 0; i < assets; ++i)
        entries.push_back({"asset_" + std::to_string(i) + ".bytes", {}, Bytes(4096, 7)});
    return folder.Write(std::to_string(assets) + ".bundle", AsText(BundleFile::Encode(std::move(entries))));
}

void ReadOne(const std::string& path) {
    const Ref<Bundle> bundle = Await(Bundle::Open(path));
    // Index 7 exists in both bundles, as the smaller one holds 0 to 9.
    Require(Await(bundle->LoadAsset("asset_7.bytes", TypeOf<Object>())), "The asset");
    bundle->Unload(true);
}

}  // namespace

VELK_BENCHMARK(Instantiate) {
    const Ref<SceneObject> source = GrowTree(SceneObject::CreateTemplate("Tree"));
    Compare(
        {.target = 1.5}, [&] { Discard(Instantiate(source)); }, [] { Discard(GrowTree(SceneObject::Create("Tree"))); });
}

VELK_BENCHMARK(BundleRead) {
    const test::TempFolder folder;
    const std::string large = WriteBundle(folder, 1000), small = WriteBundle(folder, 10);
    Compare(
        {.target = 5, .realTime = true}, [&] { ReadOne(large); }, [&] { ReadOne(small); });
}

}  // namespace velk::bench
