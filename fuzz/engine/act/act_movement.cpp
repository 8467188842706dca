/*
 * Drives two actors, and the acts played on them, from the input bytes. Each turn of Play picks an
 * actor and one of six steps: play a new act, replace the actor, end its acts, change its act
 * speed, change its time scale, or run some frames. Draw supplies the choices and Number the
 * values, NaN and the infinities among them. During the frames both actors' positions must stay
 * finite. A deleted actor is replaced within the same step, because the other steps use both slots
 * unchecked.
 */
#include <limits>
#include <memory>
#include <vector>

#include "base/math/finite.h"
#include "engine/act/components/zoe_act_actor_effect.h"
#include "engine/act/components/zoe_act_attachments.h"
#include "engine/act/components/zoe_act_move.h"
#include "engine/act/components/zoe_act_move_step.h"
#include "engine/act/components/zoe_act_projectile_effect.h"
#include "engine/act/components/zoe_act_warning.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/act/zoe_entity_effect_move.h"
#include "engine/act/zoe_entity_follow_transform.h"
#include "engine/act/zoe_entity_move_to_direct.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "fuzz/support/step_clock.h"
#include "fuzz/support/target.h"
#include "runtime/scene/frame_loop.h"

namespace velk::ZoEngine::Implement {
namespace {

/// Plays acts that move things, with the input's numbers for every time, speed, distance and offset, on two actors
/// that each may be destroyed in the middle, and checks that no actor is ever put where no number is.
class Movement {
public:
    explicit Movement(ByteView script) : m_script(script), m_scene(std::make_shared<ZoEGameScene>()) {
        ZoERoot::IsEditor = false;
        // Both slots are filled before the first act, since Act indexes either one and aims each
        // actor at the other.
        Renew(0);
        Renew(1);
    }

    void Play() {
        // Act takes at least one byte whenever some remain, so this loop ends.
        while (!m_script.empty())
            Act();
        for (const auto& actor : m_actors)
            m_scene->DelEntity(actor);
        m_scene->OnDestroy();
        // The pool is reached through a static call and outlives this object; clearing it keeps
        // the acts of one input out of the next.
        ZoEEntityAct::ClearPool();
    }

private:
    // Takes one byte and reduces it to 0 to count - 1. The count must not be 0, and above 256 the
    // upper results could never be drawn. A spent script gives 0, so a half-built act can still be
    // completed.
    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t drawn = m_script.front() % count;
        m_script = m_script.subspan(1);
        return drawn;
    }

    // Bytes 0 to 7 pick a special value, and the others give eighths from -15.5 to 15.375: byte
    // 140 gives (140 - 132) / 8 = 1. A spent script draws 0 and so gives NaN, which means that an
    // act cut off midway has NaN in all its remaining numbers.
    float Number() {
        constexpr float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     0,
                                     1e30f,
                                     -1e30f,
                                     1e-30f,
                                     1};
        const std::size_t pick = Draw(256);
        return pick < 8 ? special[pick] : (static_cast<float>(pick) - 132) / 8;
    }

    // The braces fix the order of the three draws, x first; arguments in parentheses would have no
    // fixed order.
    Vector3 Point() { return {Number(), Number(), Number()}; }

    // Puts a new actor into slot i, the hero at 0 or a monster at 1, one unit apart along x.
    // Overwriting the slot drops this object's reference to the former actor, so the caller
    // deletes that one from the scene first.
    void Renew(std::size_t i) {
        const auto actor = std::static_pointer_cast<ZoEActorEntity>(
            m_scene->AddActor(i == 0 ? EActorType::HERO : EActorType::MONSTER));
        actor->SetPosition({static_cast<float>(i), 0, 1});
        // Repeated for each replacement hero, so that the scene is given the actor now in slot 0.
        if (i == 0)
            m_scene->SetHero(actor);
        if (m_actors.size() <= i)
            m_actors.resize(i + 1);
        m_actors[i] = actor;
    }

    // Builds one of nine kinds of component and fills it with drawn values as they come, without
    // limiting them. The trigger time and the life time are left to Act, which sets them for every
    // kind alike.
    std::shared_ptr<ZoEActComponent> Component() {
        switch (Draw(9)) {
            case 0: {
                auto move = std::make_shared<ZoEActMove>();
                move->Speed = Number();
                move->MoveTime = Number();
                move->Angle = Number();
                return move;
            }
            case 1: {
                auto dash = std::make_shared<ZoEActMoveStep>();
                dash->MoveSpeed = Number();
                dash->MoveTime = Number();
                dash->MotionInvalidRange = Number();
                dash->IsLeftMove = Draw(2) != 0;
                dash->IsReadDir = Draw(2) != 0;
                return dash;
            }
            case 2: {
                auto projectile = std::make_shared<ZoEActProjectileEffect>();
                projectile->EffectName = "fx";
                projectile->ToTarget = Draw(2) != 0;
                projectile->IsTraceTarget = Draw(2) != 0;
                projectile->Inverse = Draw(2) != 0;
                projectile->KeepHeight = Draw(2) != 0;
                projectile->FixedSpeed = Draw(2) != 0;
                projectile->TargetBindPoint = Draw(2) ? "self" : "";
                projectile->Time = Number();
                projectile->Speed = Number();
                projectile->DefaultDistance = Number();
                projectile->DestroyDelay = Number();
                projectile->CasterOffset = Point();
                projectile->BezierOffsetRatio = Point();
                projectile->TargetOffset = Point();
                return projectile;
            }
            case 3: {
                auto random = std::make_shared<ZoEActEffectRandomDirToTarget>();
                random->Time = Number();
                return random;
            }
            case 4: {
                auto grab = std::make_shared<ZoEActAttachTarget>();
                grab->BindPoint = "self";
                grab->MaxTime = Number();
                return grab;
            }
            case 5: {
                auto height = std::make_shared<ZoEActAddjustBindHeight>();
                height->BindName = "self";
                height->Height = Number();
                return height;
            }
            case 6: {
                auto warning = std::make_shared<ZoEActWarning>();
                warning->WarningType = static_cast<int>(Draw(3));
                warning->OuterRadius = Number();
                warning->InnerRadius = Number();
                warning->FillDuration = Number();
                // Runs from -1 to 2, so that a negative and a zero count are tried as well.
                warning->MaxFillTimes = static_cast<int>(Draw(4)) - 1;
                warning->LocalOffset = Point();
                return warning;
            }
            case 7: {
                auto attachment = std::make_shared<ZoEActActorAttachment>();
                attachment->EffectName = "fx";
                attachment->AttachToActor = Draw(2) != 0;
                attachment->MaxTime = Number();
                return attachment;
            }
            default: {
                auto effect = std::make_shared<ZoEActActorEffect>();
                effect->EffectName = "fx";
                effect->AttachToActor = Draw(2) != 0;
                effect->IsTargetActor = Draw(2) != 0;
                effect->Speed = Number();
                effect->Scale = Number();
                return effect;
            }
        }
    }

    void Act() {
        // Drawn ahead of the step, so running frames also uses up this byte although it concerns
        // both actors.
        const std::size_t who = Draw(2);
        switch (Draw(6)) {
            case 0: {
                auto act = std::make_shared<ZoEEntityAct>();
                // With just two names, acts that share a name can meet on one actor.
                act->ActName = Draw(2) ? "a" : "b";
                act->LifeTime = Number();
                act->TargetPos = Point();
                // Makes one to four components; a spent script makes one.
                for (std::size_t count = Draw(4) + 1; count > 0; --count) {
                    auto component = Component();
                    // Both times have to be set before the move below, after which this pointer
                    // may be empty.
                    component->TriggerTime = Number();
                    component->LocalLifeTime = Number();
                    act->AddComponent(std::move(component));
                }
                // The act joins its owner before it gets a target and starts. Its target is the
                // other actor, so a later deletion can hit a running act through its owner or
                // through its target.
                m_actors[who]->AddComponent(act);
                act->AddTarget(m_actors[1 - who]);
                act->Play();
                break;
            }
            case 1:
                // The actor may go while its own acts run or while the other's acts aim at it. The
                // slot is refilled at once, so the next step never finds a deleted actor there.
                m_scene->DelEntity(m_actors[who]);
                Renew(who);
                break;
            case 2:
                // Each act has its own draw, so one actor's acts can end in both ways within a
                // step.
                for (const auto& act : m_actors[who]->GetComponents<ZoEEntityAct>())
                    Draw(2) ? act->Stop() : act->Break();
                break;
            // The speed, like the time scale below, may be negative, infinite or NaN.
            case 3: ZoEEntityAct::SetActSpeedOn(*m_actors[who], Number()); break;
            case 4: m_actors[who]->SetTimeScale(Number()); break;
            default:
                // Runs one to eight frames.
                for (std::size_t frames = Draw(8) + 1; frames > 0; --frames) {
                    // The clock advances before the frame, and the scene updates after it, so the
                    // check sees the positions that the whole step produced.
                    m_clock.Advance();
                    FrameLoop::RunFrame();
                    m_scene->Update();
                    // Checked in every frame and not once at the end, so a bad position shows even
                    // if a later frame would replace it.
                    for (const auto& actor : m_actors)
                        fuzz::Expect(IsFinite(actor->Position()));
                }
                break;
        }
    }

    ByteView m_script;
    fuzz::StepClock m_clock;
    std::shared_ptr<ZoEGameScene> m_scene;
    // Index 0 is the hero and index 1 the monster, so 1 - who is the other actor.
    std::vector<std::shared_ptr<ZoEActorEntity>> m_actors;
};

}  // namespace
}  // namespace velk::ZoEngine::Implement

VELK_FUZZ_TARGET(input) {
    // Each input gets its own Movement and scene, both starting with two new actors.
    velk::ZoEngine::Implement::Movement(input).Play();
}
