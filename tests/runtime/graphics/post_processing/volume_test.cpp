/*
 * Checks how volume parameters, profiles, stacks and volumes work together to give the blended
 * post-processing values. Parameters are tested first on their own, then the profile that holds
 * components by type, then the stack. The later tests put volumes in a scene and either let
 * VolumeManager::Update write the result into the fixture's stack or ask a volume for its weight
 * at a point. Ripple, a component declared here, has a known default for its parameters, so
 * expected results can be worked out by hand.
 */
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using testing::ElementsAre;

enum class Shape { Round, Square, Star };

/// A component of the game's own, used after the built-in ones.
class Ripple final : public VolumeComponent {
public:
    // The parameters are handed to the base class by address, which is how its Override and
    // SetAllOverridesTo reach them. The body runs after the members below are constructed, so the
    // pointers are to finished objects.
    Ripple() { AddParameters({&strength, &rings, &shape, &pattern}); }

    ClampedFloatParameter strength{0.5f, 0, 1};
    ClampedIntParameter rings{3, 1, 8};
    EnumParameter<Shape> shape{Shape::Round};
    ObjectParameter<Texture> pattern;
};

class Volumes : public RuntimeTest {
protected:
    // Builds a profile of its own for the volume, so that changing one volume's component leaves
    // the others alone. Only strength is overridden; rings, shape and pattern stay at their
    // defaults in the blend.
    static Ref<Volume> AddVolume(float priority, float strength, float weight = 1) {
        const auto profile = MakeRef<VolumeProfile>();
        profile->Add<Ripple>().strength.Override(strength);
        const auto volume = SceneObject::Create("Volume")->AddComponent<Volume>();
        volume->profile = profile;
        volume->priority = priority;
        volume->weight = weight;
        return volume;
    }

    VolumeStack stack;
};

TEST_F(Volumes, ParametersKeepTheirLimitsAndBlendNumbersLinearlyAndTheRestAtOnce) {
    Ripple from, to;
    // Both ways of writing clamp: 7 becomes the upper limit 1, and -2 below becomes the lower
    // limit 1. Only Override also raises the override flag.
    to.strength.SetValue(7);
    EXPECT_EQ(to.strength.Value(), 1);
    to.rings.Override(-2);
    EXPECT_EQ(to.rings.Value(), 1);
    EXPECT_TRUE(to.rings.overrideState);
    EXPECT_FALSE(to.strength.overrideState);

    to.rings.SetValue(7);
    to.shape.SetValue(Shape::Star);
    to.pattern.SetValue(MakeRef<RenderTexture>(1, 1));
    // At weight 0.25 strength goes from 0.5 to 0.5 + 0.25 x (1 - 0.5) = 0.625 and rings from 3 to
    // 3 + 0.25 x (7 - 3) = 4, while shape has already switched to Star.
    for (const auto& [weight, strength, rings, shape] :
         {std::tuple(0.0f, 0.5f, 3, Shape::Round), {0.25f, 0.625f, 4, Shape::Star}, {1.0f, 1.0f, 7, Shape::Star}}) {
        SCOPED_TRACE(weight);
        Ripple blended;
        // Strength, shape and pattern were written with SetValue, which leaves their flags down,
        // so without this call they would be skipped by the blend.
        to.SetAllOverridesTo(true);
        blended.Override(to, weight);
        EXPECT_FLOAT_EQ(blended.strength.Value(), strength);
        EXPECT_EQ(blended.rings.Value(), rings);
        EXPECT_EQ(blended.shape.Value(), shape);
        EXPECT_EQ(static_cast<bool>(blended.pattern.Value()), weight > 0);
    }

    // Only what the source sets is blended.
    to.SetAllOverridesTo(false);
    to.rings.overrideState = true;
    from.Override(to, 1);
    EXPECT_EQ(from.rings.Value(), 7);
    EXPECT_EQ(from.strength.Value(), 0.5f);
    EXPECT_FALSE(from.strength.overrideState);
}

TEST_F(Volumes, AProfileHoldsOneComponentOfEachTypeFoundByType) {
    VolumeProfile profile;
    Vignette& vignette = profile.Add<Vignette>(true);
    // Adding a type that is already there returns the existing component, and the flags that the
    // first call raised stay raised.
    EXPECT_EQ(&profile.Add<Vignette>(), &vignette);
    EXPECT_TRUE(vignette.intensity.overrideState);
    EXPECT_EQ(profile.TryGet<Vignette>(), &vignette);
    EXPECT_EQ(profile.TryGet<Bloom>(), nullptr);
    EXPECT_FALSE(profile.Has<Ripple>());
    profile.Add<Ripple>();
    profile.Remove<Vignette>();
    EXPECT_FALSE(profile.Has<Vignette>());
    EXPECT_EQ(profile.Components().size(), 1u);
}

TEST_F(Volumes, TheStackHoldsEveryTypeInAFixedOrder) {
    std::vector<std::string> names;
    for (const auto& component : stack.Components())
        names.push_back(typeid(*component).name());
    // Other types may follow the six built-in ones, Ripple among them if another test used it
    // first, so only the start of the list is compared.
    names.resize(6);
    EXPECT_THAT(names,
                ElementsAre(typeid(FastDepthOfField).name(), typeid(AutoExposure).name(), typeid(Bloom).name(),
                            typeid(Vignette).name(), typeid(ColorAdjustments).name(), typeid(Tonemapping).name()));
    // A type first used later goes after them, in every stack.
    const int ripple = stack.Get<Ripple>().TypeIndex();
    EXPECT_GE(ripple, 6);
    EXPECT_EQ(stack.Components().size(), static_cast<std::size_t>(VolumeComponentTypes::Count()));
    // A stack made after the type became known holds it at the same index, so an index taken from
    // one stack is valid in another.
    EXPECT_NE(dynamic_cast<Ripple*>(VolumeStack().Components().at(static_cast<std::size_t>(ripple)).get()), nullptr);
}

TEST_F(Volumes, HigherPrioritiesBlendLaterAndOnlyVolumesOnTheMaskedLayersCount) {
    const auto high = AddVolume(2, 0.8f, 0.5f);
    const auto low = AddVolume(1, 0.2f);
    VolumeManager::Update(stack, {}, ~0u);
    // Low is blended first although it was added last: 0.5 goes to 0.2 at full weight, then
    // half-way to 0.8, which is 0.5. The other order would end at 0.2. As 0.5 is also the default,
    // the active flag below shows that the volumes did count.
    EXPECT_FLOAT_EQ(stack.Get<Ripple>().strength.Value(), 0.5f);
    EXPECT_TRUE(stack.Get<Ripple>().active);
    EXPECT_FALSE(stack.Get<Bloom>().active);
    EXPECT_EQ(stack.Get<Ripple>().rings.Value(), 3);

    high->GetSceneObject()->SetLayer(4);
    VolumeManager::Update(stack, {}, ~(1u << 4));
    EXPECT_FLOAT_EQ(stack.Get<Ripple>().strength.Value(), 0.2f);

    low->profile->TryGet<Ripple>()->active = false;
    // With the one component left in reach inactive, the update returns strength to its default
    // instead of keeping the 0.2 of the last one.
    VolumeManager::Update(stack, {}, ~(1u << 4));
    EXPECT_FALSE(stack.Get<Ripple>().active);
    EXPECT_FLOAT_EQ(stack.Get<Ripple>().strength.Value(), 0.5f);

    // Neither a disabled volume nor an enabled one without a profile contributes.
    low->SetEnabled(false);
    high->profile = nullptr;
    VolumeManager::Update(stack, {}, ~0u);
    EXPECT_FALSE(stack.Get<Ripple>().active);
}

TEST_F(Volumes, ALocalVolumeReachesAsFarAsItsShapeAndBlendDistance) {
    const auto volume = AddVolume(0, 1);
    volume->isGlobal = false;
    volume->blendDistance = 4;
    volume->GetTransform()->SetPosition({10, 0, 0});
    volume->GetTransform()->SetLocalScale({2, 2, 2});
    volume->GetTransform()->SetEulerAngles({0, 45, 0});
    volume->shape = {VolumeShape::Kind::Box, {}, {2, 2, 2}};
    // The box is 4 wide in the world, turned by 45 degrees: its corner points along x.
    const float corner = 2 * std::sqrt(2.0f);
    // Past the corner the weight falls evenly over the blend distance of 4: 1 away gives 1 - 1/4,
    // 3 away gives 1 - 3/4. The point at 20 is about 7.2 away, out of reach.
    for (const auto& [x, weight] :
         {std::pair(10.0f, 1.0f), {10 + corner, 1.0f}, {11 + corner, 0.75f}, {13 + corner, 0.25f}, {20.0f, 0.0f}}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(volume->WeightAt({x, 0, 0}), weight, 1e-4f);
    }

    volume->GetTransform()->SetEulerAngles({});
    // The scale of 2 applies to centre and radius alike: the sphere lies at x 12 with radius 2, so
    // the point is (2, 10) from its centre.
    volume->shape = {VolumeShape::Kind::Sphere, {1, 0, 0}, {1, 0, 0}};
    EXPECT_NEAR(volume->DistanceTo({10, 10, 0}), std::sqrt(4.0f + 100) - 2, 1e-4f);
    // Without a blend distance the weight is a step: 9.99 is 2.01 from the centre, just outside,
    // and gets nothing.
    volume->blendDistance = 0;
    EXPECT_EQ(volume->WeightAt({9.99f, 0, 0}), 0);
    EXPECT_EQ(volume->WeightAt({12, 0, 0}), 1);

    // A parent that moves carries the shape with it, though the volume's own transform never changed.
    const auto parent = SceneObject::Create("Parent");
    volume->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_EQ(volume->WeightAt({12, 0, 0}), 1);
    parent->GetTransform()->SetPosition({0, 0, 50});
    EXPECT_EQ(volume->WeightAt({12, 0, 0}), 0);
    EXPECT_EQ(volume->WeightAt({12, 0, 50}), 1);

    // A transform of a derived class takes over from the object's own: moved and read elsewhere until its count of
    // changes is the old one's, the volume must still see it moved.
    struct Panel : Transform {};
    const std::uint32_t seen = volume->GetTransform()->WorldChanges();
    volume->GetSceneObject()->AddComponent<Panel>();
    const Ref<Transform> panel = volume->GetTransform();
    float z = 100;
    // Moves at least once and reads the count each time, until it has caught up with the old
    // transform's; z is left at the last position set.
    do
        panel->SetPosition({10, 0, ++z});
    while (panel->WorldChanges() < seen);
    EXPECT_EQ(volume->WeightAt({12, 0, 50}), 0);
    EXPECT_EQ(volume->WeightAt({12, 0, z}), 1);
}

}  // namespace
}  // namespace velk::test
