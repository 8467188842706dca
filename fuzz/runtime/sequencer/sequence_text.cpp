/*
 * Reads the input as a sequence asset and plays whatever comes out of it. OneFile serves the bytes
 * under one name, Load parses them, and a FormatException or an empty result ends the run early. A
 * sequence that loads is bound to a single scene object and ticked by hand for 24 frames, with
 * jumps in between, before its stage is destroyed.
 */
#include "base/reflection/type_of.h"
#include "fuzz/support/target.h"
#include "runtime/assets/content_library.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/director.h"

namespace velk {
namespace {

/// One sequence file with the fuzzer's bytes; nothing else.
class OneFile final : public ContentLibrary {
public:
    explicit OneFile(ByteView content) : m_content(content) {}
    // Unloads here because the base destructor could no longer reach the overrides or m_content.
    ~OneFile() override { UnloadAll(); }

    bool Contains(const std::string& name) const override { return name == "a.sequence"; }

private:
    Bytes ReadFile(const std::string&) const override { return {m_content.begin(), m_content.end()}; }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return nullptr; }

    ByteView m_content;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    FrameLoop::RunFrame();
    OneFile library(input);
    Ref<SequenceAsset> sequence;
    try {
        sequence = library.Load("a.sequence", TypeOf<SequenceAsset>()).As<SequenceAsset>();
    } catch (const FormatException&) {
        return;
    }
    if (!sequence)
        return;

    // Whatever loaded plays: forwards, looping, and jumping back and forth.
    const Ref<SceneObject> stage = SceneObject::Create("Stage");
    const Ref<Director> director = stage->AddComponent<Director>();
    director->sequence = sequence;
    director->wrapMode = DirectorWrap::Loop;
    director->updateMode = DirectorUpdate::Manual;
    for (const SequenceOutput& output : sequence->Outputs())
        director->SetBinding(output.source.get(), stage);
    director->Play();
    for (int frame = 0; frame < 24; ++frame) {
        director->Tick(0.1);
        // Frames 3, 10 and 17 jump, and frame % 3 is 0, 1 and 2 there: to the start, the middle
        // and the end.
        if (frame % 7 == 3)
            director->SetTime(director->Duration() * (frame % 3) / 2);
    }
    director->Stop();
    DestroyNow(stage);
}

}  // namespace velk
