/*
 * Plays the input as calls on a scene's entities: adding, deleting, attaching, pausing,
 * re-entering and more. Entities added here carry a component that may make further calls from its
 * own update, so the scene can be changed while it is being stepped. Outer and nested calls draw
 * from one script, so a nested call uses up bytes the outer loop would have read next.
 */
#include <memory>

#include "engine/entity/components/zoe_entity_component.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "fuzz/support/target.h"

namespace velk::ZoEngine::Implement {
namespace {

/// Plays the input as entity calls, many of them from inside entities' own frame steps.
class Churn {
public:
    explicit Churn(ByteView script) : m_script(script), m_scene(std::make_shared<ZoEGameScene>()) {}

    void Play() {
        while (!m_script.empty()) {
            Act();
            if (Draw(4) == 0)
                m_scene->Update();
        }
        // The script is empty by now and each draw gives 0, so every component stepped here makes
        // call 0 and adds another entity.
        m_scene->Update();
        m_scene->OnDestroy();
        // Destroying a scene that is already destroyed must also be survived.
        m_scene->OnDestroy();
    }

private:
    /// A part whose step plays the next few calls.
    struct Actor : ZoEEntityComponent {
        // Not owned; it must be set before the first update, which reads it unchecked.
        Churn* churn = nullptr;
        void Update() override {
            if (churn->Draw(2) == 0)
                churn->Act();
        }
    };

    std::size_t Draw(std::size_t count) {
        if (m_script.empty())
            return 0;
        const std::size_t drawn = m_script.front() % count;
        m_script = m_script.subspan(1);
        return drawn;
    }

    // Null when the scene has no entities. Returning a shared pointer keeps the entity alive
    // through a call that removes it from the container.
    std::shared_ptr<Entity> Pick() {
        const auto& entities = m_scene->GetEntityContainer()->Entities();
        if (entities.empty())
            return nullptr;
        return entities[Draw(entities.size())];
    }

    // From -64 to 191, or the same plus a million, so negative, zero and huge radii all occur.
    float Radius() { return static_cast<float>(Draw(256)) - 64 + (Draw(2) ? 1e6f : 0); }

    void Act() {
        switch (Draw(10)) {
            case 0: {
                const auto entity = std::static_pointer_cast<Entity>(m_scene->AddEntity());
                const auto actor = std::make_shared<Actor>();
                actor->churn = this;
                entity->AddComponent(actor);
                break;
            }
            case 1: m_scene->DelEntity(Pick()); break;
            case 2: Draw(2) ? m_scene->Pause() : m_scene->Restart(); break;
            case 3:
                // Both picks can land on the same entity; that pair is skipped.
                if (const auto entity = Pick())
                    if (const auto other = Pick(); other && other != entity)
                        entity->AddAttach(other, Ref<Transform>(), true);
                break;
            case 4:
                if (const auto entity = Pick(); entity && !entity->Attaches().empty())
                    entity->RemoveAttach(entity->Attaches().front(), Draw(2) == 0);
                break;
            case 5:
                if (const auto entity = Pick())
                    entity->Destroy();
                break;
            case 6: m_scene->ReEnterScene("", ""); break;
            case 7: m_scene->AddCircleObstacle({}, Radius(), Radius()); break;
            case 8:
                if (const auto entity = Pick())
                    entity->SetSpeed(static_cast<float>(Draw(5)));
                break;
            default:
                if (const auto entity = Pick())
                    entity->SetVisible(Draw(2) == 0);
                break;
        }
    }

    ByteView m_script;
    std::shared_ptr<ZoEGameScene> m_scene;
};

}  // namespace
}  // namespace velk::ZoEngine::Implement

VELK_FUZZ_TARGET(input) {
    velk::ZoEngine::Implement::Churn(input).Play();
}
