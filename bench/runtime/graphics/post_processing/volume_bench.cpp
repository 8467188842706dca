/*
 * Compares VolumeManager::Update with the same kind of weighted blend over flat float arrays,
 * using 50 volumes of ten components each. Each scene volume gets a PlainVolume twin with the same
 * placement, weight and reach, but with random values of its own. Both sides then blend along one
 * moving viewpoint. The plain side starts from the defaults on each run and applies the volumes in
 * rising priority, so later ones override earlier ones.
 */
#include "bench/support/comparison.h"

#include <array>

#include "base/random.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

/// Four more types, so that each profile holds ten components.
template <int N>
class Extra final : public VolumeComponent {
public:
    // Hands over the addresses of its own members, so the four parameters live exactly as long as
    // the component.
    Extra() { AddParameters({&a, &b, &c, &d}); }

    FloatParameter a{0}, b{1};
    ClampedFloatParameter c{0.5f, 0, 1};
    ColorParameter d{Color::White()};
};

/// The same blend on plain arrays: each volume's overridden floats, and its place, size and reach.
struct PlainVolume {
    Matrix4 worldToLocal;
    Matrix4 localToWorld;
    float radius = 1;
    float blendDistance = 0;
    float weight = 1;
    bool isGlobal = true;
    std::vector<float> values;
};

// Gives a global volume its full weight anywhere. Otherwise the point goes into local space to
// find the nearest point of the sphere, and the distance is taken back in world space, so the
// transform's scale counts. Without scale, radius 4 and a point 10 from the centre leave a
// distance of 6; with a blendDistance of 12 the reach is 0.5.
float PlainWeight(const PlainVolume& volume, Vector3 point) {
    if (volume.isGlobal)
        return volume.weight;
    const Vector3 local = volume.worldToLocal.MultiplyPoint(point);
    const float length = local.Magnitude();
    const Vector3 closest = length <= volume.radius ? local : local * (volume.radius / length);
    const float distance = Vector3::Distance(volume.localToWorld.MultiplyPoint(closest), point);
    // A blendDistance of zero means a hard edge, and testing for it first avoids the division.
    const float reach = distance <= 0 ? 1 : volume.blendDistance > 0 ? 1 - distance / volume.blendDistance : 0;
    return Math::Clamp01(reach) * volume.weight;
}

}  // namespace

VELK_BENCHMARK(VolumeBlend) {
    Random random(9);
    std::vector<PlainVolume> plain;
    std::vector<float> defaults;
    for (int i = 0; i < 50; ++i) {
        const auto profile = MakeRef<VolumeProfile>();
        profile->Add<ColorAdjustments>(true);
        profile->Add<Tonemapping>(true);
        profile->Add<Bloom>(true);
        profile->Add<Vignette>(true);
        profile->Add<FastDepthOfField>(true);
        profile->Add<AutoExposure>(true);
        profile->Add<Extra<0>>(true);
        profile->Add<Extra<1>>(true);
        profile->Add<Extra<2>>(true);
        profile->Add<Extra<3>>(true);
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = profile;
        // Volumes 0, 10, 20, 30 and 40 are global; the rest depend on the viewer's distance.
        volume->isGlobal = i % 10 == 0;
        volume->priority = static_cast<float>(i % 7);
        volume->weight = random.Range(0.2f, 1.0f);
        volume->blendDistance = random.Range(5.0f, 20.0f);
        volume->shape = {VolumeShape::Kind::Sphere, {}, {random.Range(2.0f, 10.0f), 0, 0}};
        volume->GetTransform()->SetPosition({random.Range(-100.0f, 100.0f), 0, random.Range(-100.0f, 100.0f)});

        // The same numbers for the plain loop: four floats for each parameter, whatever its kind.
        PlainVolume& flat = plain.emplace_back();
        flat.localToWorld = volume->GetTransform()->LocalToWorld();
        flat.worldToLocal = flat.localToWorld.Inverse();
        flat.radius = volume->shape.size.x;
        flat.blendDistance = volume->blendDistance;
        flat.weight = volume->weight;
        flat.isGlobal = volume->isGlobal;
        // The random value is drawn once per component, so all the floats added for that component
        // are equal.
        for (const auto& component : profile->Components())
            flat.values.resize(flat.values.size() + component->Parameters().size() * 4, random.Range(0.0f, 1.0f));
        defaults.resize(flat.values.size(), 0.5f);
    }
    // In the order of priority, as the blend needs.
    std::vector<std::size_t> order(plain.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The key repeats the priority formula above, and the stable sort keeps creation order among
    // equals: 0, 7, 14 and so on up to 49, then 1, 8, 15.
    std::ranges::stable_sort(order, {}, [](std::size_t i) { return static_cast<float>(i % 7); });

    VolumeStack stack;
    std::vector<float> blended(defaults.size());
    float step = 0;
    // Both sides advance the same step, so no two calls share a step. The swing of 90 stays within
    // the 100 units where the volumes lie.
    const auto viewer = [&] {
        step += 0.37f;
        return Vector3(std::sin(step * 0.01f) * 90, 1, std::cos(step * 0.013f) * 90);
    };
    Compare(
        {.target = 2, .noAllocation = true}, [&] { VolumeManager::Update(stack, viewer(), ~0u); },
        [&] {
            const Vector3 at = viewer();
            // Without this reset each run would blend on top of the previous result.
            std::copy(defaults.begin(), defaults.end(), blended.begin());
            for (const std::size_t index : order) {
                const PlainVolume& volume = plain[index];
                const float weight = PlainWeight(volume, at);
                // Skips the whole array for volumes out of reach. For the others, a value of 0.5
                // blended towards 0.9 at weight 0.25 becomes 0.6.
                if (weight <= 0)
                    continue;
                for (std::size_t i = 0; i < blended.size(); ++i)
                    blended[i] += (volume.values[i] - blended[i]) * weight;
            }
            benchmark::DoNotOptimize(blended.data());
        });
}

}  // namespace velk::bench
