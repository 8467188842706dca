/*
 * Drives three actors in one scene with motion calls drawn from the input and checks that their
 * positions and rotations stay finite. Each turn draws an actor, a call and its arguments from the
 * same shrinking script, so every draw shifts the meaning of the bytes after it. Most calls only
 * give an order; time moves on in the one choice that runs frames, where the orders get carried
 * out.
 */
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "base/math/finite.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "fuzz/support/step_clock.h"
#include "fuzz/support/target.h"
#include "runtime/scene/frame_loop.h"

namespace velk::ZoEngine::Implement {
namespace {

/// Plays the input as what the server sends about actors' motion: jump points with their times and curves, paths,
/// light-foot segments and replay positions, any of them not numbers, unequal in count or out of order.
class Motion {
public:
    explicit Motion(ByteView script) : m_script(script), m_scene(std::make_shared<ZoEGameScene>()) {
        for (const EActorType type : {EActorType::HERO, EActorType::HUMAN, EActorType::BULLET})
            m_actors.push_back(std::static_pointer_cast<ZoEActorEntity>(m_scene->AddActor(type)));
        for (const auto& actor : m_actors) {
            actor->SetMoveSpeed(4);
            actor->SetPosition({1, 0, 1});
        }
    }

    void Play() {
        // Ends because Act draws at least once, for the actor, and so shortens the script every
        // time.
        while (!m_script.empty()) {
            Act();
            Check();
        }
        m_scene->OnDestroy();
    }

private:
    // Gives 0 to count - 1, and 0 once the script is empty. The count must not be zero, as it is
    // the divisor. Byte 200 with count 12 gives 8; a count of 256 returns the byte unchanged.
    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t drawn = m_script.front() % count;
        m_script = m_script.subspan(1);
        return drawn;
    }

    float Number() {
        constexpr float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     0,
                                     1e30f,
                                     -1e30f,
                                     1e-30f,
                                     1};
        // Bytes 0 to 7 pick a special value; the others give steps of an eighth, from -15.5 for
        // byte 8 through 0 for 132 to 15.375 for 255. An empty script draws 0, so numbers asked
        // for after its end are NaN.
        const std::size_t pick = Draw(256);
        return pick < 8 ? special[pick] : (static_cast<float>(pick) - 132) / 8;
    }

    Vector3 Point() { return {Number(), Number(), Number()}; }

    template <class T, class Make>
    std::optional<std::vector<T>> List(Make make) {
        // Zero to four items, or no list at all for 5, so callers meet an absent list as well as
        // an empty one. Byte 11 gives 11 % 6 = 5, no list.
        const std::size_t count = Draw(6);
        if (count == 5)
            return std::nullopt;
        std::vector<T> items;
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(make());
        return items;
    }

    // Up to three keys, added in the order drawn, so their first numbers can run backwards, repeat
    // or be NaN.
    Curve Shape() {
        Curve curve;
        for (std::size_t i = Draw(4); i > 0; --i)
            curve.AddKey({Number(), Number(), Number(), Number()});
        return curve;
    }

    ZoEActorEntity& Pick() { return *m_actors[Draw(m_actors.size())]; }

    void Act() {
        ZoEActorEntity& actor = Pick();
        switch (Draw(12)) {
            case 0: {
                // The two lists draw their own counts, so there can be more faces than points or
                // fewer. MoveTo gets an empty vector where a list is absent.
                const auto path = List<Vector3>([this] { return Point(); });
                const auto faces = List<Vector3>([this] { return Point(); });
                actor.MoveTo(path.value_or(std::vector<Vector3>{}), faces.value_or(std::vector<Vector3>{}), Number());
                break;
            }
            case 1:
                actor.StartJumpPointMontion(
                    static_cast<int>(Draw(4)), List<Vector3>([this] { return Point(); }),
                    List<float>([this] { return Number(); }), Number(), [] {}, {},
                    List<Curve>([this] { return Shape(); }));
                break;
            case 2: actor.QingGongSyncTo(static_cast<int>(Draw(3)), Point(), Point(), [](float) {}, {}); break;
            case 3: actor.QingGongSyncMoveDir(static_cast<int>(Draw(3)), Point(), Point(), {}); break;
            case 4: actor.QingGongSyncStop(Number(), Point(), Point()); break;
            case 5: {
                // Either no window or two unrelated numbers, so the second can be smaller than the
                // first.
                const auto window = [this]() -> QingGongWindow {
                    if (Draw(2))
                        return std::nullopt;
                    return std::pair{Number(), Number()};
                };
                actor.QingGongTo(
                    static_cast<int>(Draw(3)), Number(), Number(), window(), Number(), Number(), Number(), Number(),
                    window(), Number(), Number(), Number(), Number(), Number(), [](float) {}, [](int) {}, {});
                break;
            }
            case 6:
                Draw(2) ? actor.MoveStraight(Point(), Number()) : actor.MoveStraightByTime(Point(), Number());
                break;
            case 7: Draw(2) ? actor.SetTimeScale(Number()) : actor.ResetTimeScale(); break;
            case 8: Draw(2) ? actor.StopJumpPointMontion() : actor.StopMove(); break;
            case 9: actor.RotateDir({Number(), Number()}, Number()); break;
            case 10:
                Draw(2) ? (void)actor.MoveDir({Number(), Number()}) : (void)actor.MoveToDirection(Point(), Point());
                break;
            default:
                // Runs one to eight frames. The clock advances before the frame loop and the
                // scene, so both run at the new time, and checking after each frame catches a bad
                // value before a later frame can hide it.
                for (std::size_t frames = Draw(8) + 1; frames > 0; --frames) {
                    m_clock.Advance();
                    FrameLoop::RunFrame();
                    m_scene->Update();
                    m_scene->FixedUpdate();
                    Check();
                }
                break;
        }
    }

    // Holds for all actors, not just the one last called, whatever numbers went in.
    void Check() const {
        for (const auto& actor : m_actors) {
            fuzz::Expect(IsFinite(actor->Position()));
            fuzz::Expect(IsFinite(actor->Orientation()));
        }
    }

    ByteView m_script;
    fuzz::StepClock m_clock;
    std::shared_ptr<ZoEGameScene> m_scene;
    std::vector<std::shared_ptr<ZoEActorEntity>> m_actors;
};

}  // namespace
}  // namespace velk::ZoEngine::Implement

VELK_FUZZ_TARGET(input) {
    velk::ZoEngine::Implement::Motion(input).Play();
}
