
/*
 * Drives the render effect controller of one small actor with actions decoded from fuzz bytes,
 * then checks that a release leaves nothing running. ActorUnderTest builds the actor, Step turns
 * bytes into one action, and AnyValue boxes the loosely typed items that go into a StartEffect
 * call. The target loops over Step until the input is used up, and a throw costs only the step it
 * came from. The meddle flag links steps to callbacks: while it is set, finish and stop callbacks
 * call back into the controller.
 */
#include "engine/entity/character_element.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "render/actor/render_effects/makeup_effect.h"
#include "render/actor/render_effects/render_effect_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

using ZoEngine::EAvatarType;
using ZoEngine::ERenderEffect;
using MakeUp = ZoEngine::MakeupEffect;

using Reader = fuzz::InputReader;

// The member initializer creates root before the constructor body runs, so the body can hang the
// controller and the four parts under it. Entries of renderers and shared are never removed, so a
// later step can pick one whose object is already destroyed.
struct ActorUnderTest {
    ActorUnderTest() {
        controller = root->AddComponent<ZoEngine::RenderEffectController>();
        const char* shaders[] = {"Character/Hair", "Character/Skin", "Character/Eye", "Particles/Common", "Unlit"};
        for (int part = 0; part < 4; ++part) {
            const auto object = SceneObject::Create("Part", root->GetTransform());
            const auto element = object->AddComponent<ZoEngine::CharacterElement>();
            element->m_AvatarType = static_cast<EAvatarType>(part % 4 + 1);
            element->m_IsMountPart = part == 3;
            const auto renderer = object->AddComponent<MeshRenderer>();
            for (int slot = 0; slot < 2; ++slot) {
                // The shader index moves by two per slot and wraps at five: part 3 takes index 3
                // for slot 0 and (3 + 2) % 5 = 0 for slot 1.
                const auto material = MakeRef<Material>(Shader::Find(shaders[(part + slot * 2) % 5]));
                material->SetKeyword("_MAKEUP_ON", slot == 0);
                shared.push_back(material);
                // The range counts back from the end of shared after the push: slot 0 hands over
                // the newest material, slot 1 the newest two, so a renderer ends up with its own
                // pair and shares none with another part.
                renderer->SetMaterials({shared.end() - slot - 1, shared.end()});
            }
            renderers.push_back(renderer);
        }
    }

    Value AnyValue(Reader& read) {
        switch (read.Byte() % 16) {
            case 0: return read.AnyFloat();
            case 1: return read.Float();
            case 2: return read.Byte() % 2 == 0;
            case 3: return static_cast<int>(read.Byte() % 7) - 1;
            case 4: return read.AColor();
            case 5: return Vector4(read.Float(), read.Float(), read.Float(), read.Float());
            case 6: return Vector2(read.Float() * 256, read.Float() * 256);
            case 7: return Vector3(read.Float(), read.Float(), read.Float());
            case 8: return read.Byte() % 2 ? Ref<Texture>(Texture2D::White()) : Ref<Texture>();
            case 9: return read.Byte() % 2 ? shared[read.Byte() % shared.size()] : Ref<Material>();
            // Maps a byte to -1 up to 10, so a value below zero is tried as well.
            case 10: return static_cast<MakeUp::EMakeupPart>(static_cast<int>(read.Byte() % 12) - 1);
            case 11: {
                auto eye = std::make_shared<MakeUp::EyeData>();
                eye->makeUpType = static_cast<CharMakeUpCtrl::MakeUpType>(static_cast<int>(read.Byte() % 10) - 1);
                eye->texSize = {read.Float(), read.Float()};
                eye->centerPos = {read.Float() * 512, read.Float() * 512};
                // The same object is boxed either under its own pointer type or under its base
                // type, so the code that unpacks the item meets both.
                return read.Byte() % 2 ? Value(eye) : Value(std::shared_ptr<MakeUp::MakeUpData>(eye));
            }
            case 12: {
                auto placing = std::make_shared<MakeUp::MakeUpDataTransform>();
                placing->scaleMin = read.Float();
                placing->rotatePercent = read.Float();
                placing->enableRotate = true;
                return placing;
            }
            case 13:
                return read.Byte() % 2 ? Value(std::make_shared<MakeUp::SparkleData>())
                                       : Value(std::make_shared<MakeUp::HairData>());
            case 14:
                // The fill constructor copies one pointer, so a vector of two items refers twice
                // to the same MakeUpData.
                return std::vector<std::shared_ptr<MakeUp::MakeUpData>>(read.Byte() % 3,
                                                                        std::make_shared<MakeUp::MakeUpData>());
            default: return Value();
        }
    }

    void Step(Reader& read) {
        const auto type = static_cast<ERenderEffect>(read.Byte() % 9);
        const auto part = static_cast<EAvatarType>(static_cast<int>(read.Byte() % 6) - 1);
        switch (read.Byte() % 8) {
            case 0: {
                std::vector<Value> data(read.Byte() % 12);
                for (Value& item : data)
                    item = AnyValue(read);
                // Init takes a positional record: renderers, part, flag. It runs again before each
                // StartEffect here, even when effects from earlier steps have not been stopped.
                controller->Init(std::array{Value(renderers), Value(part), Value(read.Byte() % 2 == 0)});
                controller->StartEffect(
                    type, part,
                    [this, type] {
                        // The flag is read when the callback fires, not when the effect starts, so
                        // a toggle in between counts. The stop then re-enters the controller from
                        // inside its own callback.
                        if (meddle)
                            controller->StopEffect(type, EAvatarType::NONE);
                    },
                    data);
                break;
            }
            case 1: controller->StopEffect(type, part); break;
            case 2: frames.Step(read.Byte() / 64.0); break;
            case 3: DestroyNow(renderers[read.Byte() % renderers.size()]->SharedMaterials().front()); break;
            case 4: controller->Release(); break;
            case 5: controller->StopAllEffect(); break;
            case 6: meddle = !meddle; break;
            default: DestroyNow(renderers[read.Byte() % renderers.size()]->GetSceneObject()); break;
        }
    }

    Ref<SceneObject> root = SceneObject::Create("Actor");
    Ref<ZoEngine::RenderEffectController> controller;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Material>> shared;
    test::FrameDriver frames;
    bool meddle = false;
};

}  // namespace

// Starts, stops, releases and frames of the render effects of one actor, with data arrays of any length and items of
// any type and value (NaN and infinity too), stop hooks that start further effects and finished callbacks that stop
// them, and parts and materials destroyed on the way.
VELK_FUZZ_TARGET(input) {
    ActorUnderTest scene;
    int stops = 0;
    scene.controller->OnEffectStopAct = [&](ERenderEffect type) {
        ++stops;
        // Restarting only on every fifth stop keeps the hook from feeding itself: if the start at
        // stop 5 causes another stop, that one counts as 6 and starts nothing.
        if (scene.meddle && stops % 5 == 0)
            scene.controller->StartEffect(type, EAvatarType::PART_BODY, {}, {});
    };
    Reader read{input};
    while (!read.input.empty()) {
        try {
            scene.Step(read);
        } catch (const Exception&) {
            // A record or an item of the wrong type is turned down by a throw.
        }
    }
    scene.controller->Release();
    // The release must have ended the effects whatever state the last step left, including a set
    // meddle flag.
    for (int type = 0; type < 7; ++type)
        fuzz::Expect(!scene.controller->CheckEffect(static_cast<ERenderEffect>(type)));
    // Materials outlive the effects, so a dissolve keyword still enabled here would show that an
    // effect did not undo its change.
    for (const Ref<Material>& material : scene.shared)
        fuzz::Expect(!material || !material->IsKeywordEnabled("_DISSOLVE_CHAR"));
    DestroyNow(scene.root);
    scene.frames.Step();
}

}  // namespace velk
