/*
 * Times two effects against plain versions of the same work: particle systems that age, move and
 * read size and colour, and trails rebuilt as strips facing a camera. Each benchmark first brings
 * its objects to a steady state, then lets Compare run the two sides with allocation forbidden.
 * Both advance by the same fixed frame time. The trail benchmark also replaces the clock, and its
 * two sides share one frame counter that gives the trail heads their positions. The closing
 * reports show how much each side really processed.
 */
#include "base/random.h"
#include "bench/support/comparison.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/clock.h"

namespace velk::bench {
namespace {

constexpr float FRAME = 1.0f / 30;

/// The modules over each life that both sides evaluate.
struct OverLife {
    MinMaxCurve velocityX = 0;
    MinMaxCurve velocityY = MinMaxCurve(1, Curve::Linear(0, 0, 1, 2));
    // X and Z are constant zero, but the plain side still evaluates them for each particle.
    MinMaxCurve velocityZ = 0;
    MinMaxCurve size = MinMaxCurve(1, Curve::Linear(0, 1, 1, 0));
    MinMaxGradient color = Gradient{{{Color::White(), 0}, {Color{1, 0.5f, 0, 1}, 1}}, {{1, 0}, {0, 1}}};
};

VELK_BENCHMARK(ParticleFrame) {
    constexpr int SYSTEMS = 20, PARTICLES = 500;
    const OverLife life;
    std::vector<Ref<ParticleSystem>> systems;
    for (int i = 0; i < SYSTEMS; ++i) {
        const auto system = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
        system->maxParticles = PARTICLES;
        system->emissionRate = PARTICLES;
        system->lifetime = 1;
        system->shape = {.shape = ParticleShape::Sphere, .radius = 1};
        system->velocityOverLifetime = {.enabled = true, .y = life.velocityY};
        system->sizeOverLifetimeEnabled = true;
        system->sizeOverLifetime = life.size;
        system->colorOverLifetimeEnabled = true;
        system->colorOverLifetime = life.color;
        // Two seconds is twice the lifetime, so emission and death are both under way before
        // timing starts. At 500 a second living one second each, emission matches the limit of
        // 500.
        system->Simulate(2);
        systems.push_back(system);
    }

    // The same particles as plain arrays: each frame they age and move, the dead are born again on a sphere, and
    // each one's size and colour are read as drawing would.
    struct Plain {
        std::vector<Vector3> position, velocity;
        std::vector<float> age, random;
    };
    std::vector<Plain> plain(SYSTEMS);
    for (Plain& arrays : plain)
        for (int i = 0; i < PARTICLES; ++i) {
            arrays.position.push_back({});
            arrays.velocity.push_back({0, 0, 1});
            // Ages start spread evenly over the life, from 0 to 0.998, so about 17 of the 500
            // particles are reborn each frame instead of all at once.
            arrays.age.push_back(static_cast<float>(i) / PARTICLES);
            arrays.random.push_back(Random::Global().Range(0.0f, 1.0f));
        }
    // Both sides add what they read to this sum and the report tests it, so the evaluations can't
    // be optimised away.
    float sink = 0;
    Compare(
        {.target = 1.5, .noAllocation = true},
        [&] {
            for (const Ref<ParticleSystem>& system : systems) {
                system->Simulate(FRAME, false, false);
                for (const ParticleSystem::Particle& particle : system->Particles())
                    sink += system->SizeOf(particle).x + system->ColorOf(particle).a;
            }
        },
        [&] {
            for (Plain& arrays : plain)
                for (std::size_t i = 0; i < arrays.age.size(); ++i) {
                    float& age = arrays.age[i];
                    age += FRAME;
                    if (age >= 1) {
                        // Subtracting the whole life keeps the overshoot, so 0.99 becomes about
                        // 1.023 and then 0.023. Resetting to zero would lose the even spread of
                        // ages.
                        age -= 1;
                        const float z = Random::Global().Range(-1.0f, 1.0f);
                        const float turn = Random::Global().Range(0.0f, 360.0f) * Math::DEG_TO_RAD;
                        // With z uniform and this radius for x and y, the direction has length 1
                        // and is spread evenly over the sphere.
                        const float across = std::sqrt(1 - z * z);
                        const Vector3 direction{across * std::cos(turn), across * std::sin(turn), z};
                        arrays.velocity[i] = direction;
                        // The cube root spreads births evenly through the ball's volume; an
                        // unscaled uniform radius would crowd them at the centre.
                        arrays.position[i] = direction * std::cbrt(Random::Global().Range(0.0f, 1.0f));
                        arrays.random[i] = Random::Global().Range(0.0f, 1.0f);
                    }
                    // Read after the rebirth above, so a newborn particle uses its new random
                    // value.
                    const float random = arrays.random[i];
                    const Vector3 extra{life.velocityX.Evaluate(age, random), life.velocityY.Evaluate(age, random),
                                        life.velocityZ.Evaluate(age, random)};
                    arrays.position[i] = arrays.position[i] + (arrays.velocity[i] + extra) * FRAME;
                    sink += life.size.Evaluate(age, arrays.random[i]) * 1 +
                            (Color::White() * life.color.Evaluate(age, arrays.random[i])).a;
                }
        });
    Report("particles alive: " + std::to_string(systems[0]->ParticleCount() * SYSTEMS) +
           (sink > 0 ? "" : " (nothing read)"));
}

/// A clock that moves only when told to, so that trails age by whole frames.
class FrameClock final : public Clock {
public:
    double Elapsed() const override { return now; }
    DateTime UtcNow() const override { return Clock::Desktop().UtcNow(); }
    TimeSpan ZoneOffsetAt(DateTime utc) const override { return Clock::Desktop().ZoneOffsetAt(utc); }
    bool Sleep(double seconds, const std::stop_token& stop) override { return Clock::Desktop().Sleep(seconds, stop); }

    double now = 0;
};

VELK_BENCHMARK(TrailFrame) {
    constexpr int TRAILS = 200, POINTS = 30;
    FrameClock clock;
    // Starting from the desktop clock's reading keeps time from jumping when this clock takes
    // over.
    clock.now = Clock::Desktop().Elapsed();
    const Clock::Scope driven(clock);
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    // The camera's object stays inactive: the camera serves as the viewer passed to CollectDraws
    // and as the position the plain strips face.
    eye->SetActive(false);
    const auto camera = eye->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -50});
    camera->farClip = 10000;
    const auto material = MakeRef<Material>(Shader::Find("Particles/Common"));
    std::vector<Ref<TrailRenderer>> trails;
    for (int i = 0; i < TRAILS; ++i) {
        const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
        // 30 points at 1/30 of a second make a trail that lasts one second.
        trail->time = POINTS * FRAME;
        trail->SetMaterial(material);
        trails.push_back(trail);
    }
    int frame = 0;
    // Each trail goes round a circle of its own, a point a frame.
    const auto placeOf = [](int trail, int step) {
        // Consecutive steps are 0.05 radians apart, about 0.5 units on the radius of 10, so 30
        // steps cover 1.5 radians and a trail doesn't meet its own tail.
        const float turn = static_cast<float>(step) * 0.05f + static_cast<float>(trail);
        return Vector3{std::cos(turn) * 10, std::sin(turn) * 10, static_cast<float>(trail) * 0.01f};
    };
    std::vector<DrawItem> items;

    // Plain ring buffers of the last points and their times, each made into a strip that faces the camera.
    struct Ring {
        // A one-second trail can hold 31 points, those aged 0 to 30 frames; the size of 32 leaves
        // a spare slot.
        std::array<Vector3, POINTS + 2> position;
        std::array<float, POINTS + 2> born;
        int first = 0, count = 0;
    };
    std::vector<Ring> rings(TRAILS);
    const auto mesh = MakeRef<Mesh>();
    MeshData strip;
    float now = 0;
    const Vector3 viewer = camera->GetTransform()->Position();
    const auto plainFrame = [&] {
        now += FRAME;
        for (int t = 0; t < TRAILS; ++t) {
            Ring& ring = rings[static_cast<std::size_t>(t)];
            // Maps a place in the trail, 0 being the oldest, to its slot. With first at 30, place
            // 3 is slot 33 % 32 = 1.
            const auto at = [&](int i) { return static_cast<std::size_t>((ring.first + i) % (POINTS + 2)); };
            while (ring.count > 0 && now - ring.born[at(0)] > POINTS * FRAME) {
                ring.first = (ring.first + 1) % (POINTS + 2);
                --ring.count;
            }
            const Vector3 here = placeOf(t, frame);
            // A full ring gives up its oldest point, since at(32) would otherwise wrap round onto
            // the first slot while the count went past the array's size.
            if (ring.count == POINTS + 2) {
                ring.first = (ring.first + 1) % (POINTS + 2);
                --ring.count;
            }
            ring.position[at(ring.count)] = here;
            ring.born[at(ring.count)] = now;
            ++ring.count;
            strip.Clear();
            for (int i = ring.count - 1; i >= 0; --i) {
                const Vector3 point = ring.position[at(i)];
                // The direction runs between the two neighbours. At either end the index is
                // clamped, so the end point itself stands in for the missing neighbour.
                const Vector3 along =
                    ring.position[at(std::min(i + 1, ring.count - 1))] - ring.position[at(std::max(i - 1, 0))];
                // 0 at the newest point and at most 1 at the oldest, because older points were
                // dropped above. That keeps the alpha below within 0 to 255; the half width
                // shrinks from 0.1 to 0.05.
                const float t01 = (now - ring.born[at(i)]) / (POINTS * FRAME);
                const Vector3 half = Vector3::Cross(along, viewer - point).Normalized() * (0.05f * (1 - t01) + 0.05f);
                const Color32 color{255, 255, 255, static_cast<std::uint8_t>(255 * (1 - t01))};
                const auto base = static_cast<std::uint32_t>(strip.vertices.size());
                strip.vertices.push_back({point - half, color, {t01, 0}});
                strip.vertices.push_back({point + half, color, {t01, 1}});
                // The first pair of vertices has nothing to join. With base 2, the triangles are
                // 0, 1, 3 and 3, 2, 0, which fill the quad between the two pairs with the same
                // winding.
                if (base > 0) {
                    strip.AddTriangle(base - 2, base - 1, base + 1);
                    strip.AddTriangle(base + 1, base, base - 2);
                }
            }
            mesh->SetData(strip);
        }
    };
    const auto ourFrame = [&] {
        // Time and positions move before the frame runs, and the draws are collected after it, so
        // they show the new points.
        clock.now += FRAME;
        for (int t = 0; t < TRAILS; ++t)
            trails[static_cast<std::size_t>(t)]->GetTransform()->SetPosition(placeOf(t, frame));
        FrameLoop::RunFrame();
        items.clear();
        for (const Ref<TrailRenderer>& trail : trails)
            trail->CollectDraws(&*camera, items);
    };
    // 35 frames outlast the 30 of a trail, so both sides reach full length and their buffers have
    // grown before allocation is forbidden.
    for (int warm = 0; warm < POINTS + 5; ++warm, ++frame) {
        ourFrame();
        plainFrame();
    }
    Compare(
        {.target = 1.5, .noAllocation = true},
        [&] {
            ourFrame();
            ++frame;
        },
        [&] {
            plainFrame();
            ++frame;
        });
    // Both sides must build the strips: a camera that sees nothing would leave ours with no work.
    std::size_t ourVertices = 0, plainVertices = 0;
    // The items are those of the last frame our side ran, as each frame clears the list first.
    for (const DrawItem& item : items)
        ourVertices += item.draw.mesh ? item.draw.mesh->Data().vertices.size() : 0;
    for (const Ring& ring : rings)
        plainVertices += static_cast<std::size_t>(ring.count) * 2;
    // The note appears when our side has under 90% of the baseline's vertices: with 12,400 in the
    // baseline, below 11,160.
    Report("points of a trail: " + std::to_string(trails[0]->PositionCount()) + " ours, " +
           std::to_string(rings[0].count) + " baseline; strip vertices " + std::to_string(ourVertices) + " ours, " +
           std::to_string(plainVertices) + " baseline, in " + std::to_string(items.size()) + " draws" +
           (ourVertices * 10 < plainVertices * 9 ? " (our side builds fewer strips)" : ""));
}

}  // namespace
}  // namespace velk::bench
