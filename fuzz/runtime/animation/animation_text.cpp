/*
 * Splits the input into a controller and a clip, loads each through a small in-memory library and
 * plays whatever loaded. The loads are independent: a FormatException in one gives a null
 * reference, and the other is still played. Both drive the same three-object hierarchy, the clip
 * first, which is destroyed at the end.
 */
#include <algorithm>

#include "base/reflection/type_of.h"
#include "fuzz/support/target.h"
#include "runtime/animation/animation.h"
#include "runtime/animation/animator.h"
#include "runtime/assets/content_library.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

/// A controller and a clip: the bytes before the first NUL are "a.controller", those after it "a.anim".
class TwoFiles final : public ContentLibrary {
public:
    explicit TwoFiles(ByteView content) {
        // "ab", NUL, "cd" gives the controller "ab" and the clip "cd". Without a NUL the whole
        // input is the controller and the clip is empty.
        const auto split = std::ranges::find(content, 0);
        m_controller.assign(content.begin(), split);
        if (split != content.end())
            m_clip.assign(split + 1, content.end());
    }
    // Unloads here, while this class's members and overrides still exist; a base destructor would
    // run too late for them.
    ~TwoFiles() override { UnloadAll(); }

    bool Contains(const std::string& name) const override { return name == "a.controller" || name == "a.anim"; }

private:
    Bytes ReadFile(const std::string& name) const override { return name == "a.anim" ? m_clip : m_controller; }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return this; }

    Bytes m_controller;
    Bytes m_clip;
};

template <class T>
Ref<T> TryLoad(TwoFiles& library, const std::string& name) {
    // Only a FormatException counts as a proper refusal. Any other exception escapes and fails the
    // run.
    try {
        return library.Load(name, TypeOf<T>()).template As<T>();
    } catch (const FormatException&) {
        return nullptr;
    }
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    // The previous input destroyed its root after its last frame; this frame lets it be freed.
    FrameLoop::RunFrame();
    TwoFiles library(input);
    const Ref<AnimationClip> clip = TryLoad<AnimationClip>(library, "a.anim");
    const Ref<AnimatorController> controller = TryLoad<AnimatorController>(library, "a.controller");

    // Whatever loaded plays on a small hierarchy, stepping, jumping and fading between its states.
    const Ref<SceneObject> root = SceneObject::Create("Root");
    // The inner call runs first, giving Root, then Spine, then Arm as a chain.
    SceneObject::Create("Arm", SceneObject::Create("Spine", root->GetTransform())->GetTransform());
    if (clip) {
        clip->SampleAnimation(*root, 0.5f);
        const auto animation = root->AddComponent<Animation>();
        animation->AddClip(clip, "a");
        animation->Play("a");
        animation->CrossFade("a", 0.2f);
    }
    if (controller) {
        const auto animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        for (const AnimatorControllerParameter& parameter : controller->parameters) {
            // Each parameter is set in three ways regardless of its type, so at least two of the
            // calls do not fit it.
            animator->SetTrigger(parameter.name);
            animator->SetFloat(parameter.name, 1.5f);
            animator->SetBool(parameter.name, true);
        }
        for (int step = 0; step < 12; ++step) {
            // Steps 0, 3, 6 and 9 advance by no time at all, so fades are also requested with no
            // time passed between.
            animator->Update(step % 3 == 0 ? 0 : 0.37f);
            // Each step fades to the next state in turn: with five states, step 7 picks state 2.
            // Layers without states are skipped, as the remainder would divide by zero.
            for (const AnimatorControllerLayer& layer : controller->layers)
                if (!layer.states.empty())
                    animator->CrossFade(layer.states[step % layer.states.size()].name, 0.3f);
        }
        animator->Rebind();
        animator->Update(0.1f);
    }
    for (int frame = 0; frame < 4; ++frame)
        FrameLoop::RunFrame();
    DestroyNow(root);
}

}  // namespace velk
