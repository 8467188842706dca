/*
 * Loads the input as a sequence file through an in-memory library and plays it on a director for
 * 24 manual ticks. A FormatException ends the run quietly, while another exception escapes to the
 * fuzzer. Volume tracks share one volume on an object of its own, and the other tracks are bound
 * to components of the stage or to the stage itself, so the volume can be destroyed in mid-play
 * while the rest goes on.
 */
#include "base/reflection/type_of.h"
#include "features/cutscene/timeline_receiver.h"
#include "features/cutscene/tracks/camera_shake_track.h"
#include "features/cutscene/tracks/plot_skill_track.h"
#include "features/cutscene/tracks/text_track.h"
#include "features/cutscene/volume/volume_track.h"
#include "fuzz/support/target.h"
#include "runtime/animation/animator.h"
#include "runtime/assets/content_library.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/director.h"
#include "ui/controls/lazy_load_text.h"

namespace velk {
namespace {

/// One sequence file with the fuzzer's bytes; nothing else.
class OneFile final : public ContentLibrary {
public:
    explicit OneFile(ByteView content) : m_content(content) {}
    // Unloads here because the overrides below and m_content are still alive; from the base
    // destructor, virtual calls would no longer reach them.
    ~OneFile() override { UnloadAll(); }

    bool Contains(const std::string& name) const override { return name == "a.sequence"; }

private:
    Bytes ReadFile(const std::string&) const override { return {m_content.begin(), m_content.end()}; }
    ContentLibrary* Locate(const std::string&, const std::string&) override { return nullptr; }

    // Only a view: the input has to outlive the library, which holds because the library is a
    // local of the target.
    ByteView m_content;
};

/// What a track of the game's kinds is bound to: its own object, or a wrong one for the rest.
Ref<Object> BindingFor(const Track& track, const Ref<SceneObject>& stage) {
    if (dynamic_cast<const ZoEGame::VolumeTrack*>(&track))
        return stage->GetOrAddComponent<Volume>();
    if (dynamic_cast<const ZoEGame::TextTrack*>(&track))
        return stage->GetOrAddComponent<ZoGUI::LazyLoadText>();
    if (dynamic_cast<const ZoEGame::CameraShakeTrack*>(&track))
        return stage->GetOrAddComponent<Camera>();
    if (dynamic_cast<const ZoEGame::PlotSkillTrack*>(&track))
        return stage->GetOrAddComponent<Animator>();
    return stage;
}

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

    // Whatever loaded plays with the game's receiver of markers: forwards, looping, jumping back and forth, and the
    // volume lost half-way.
    const Ref<SceneObject> stage = SceneObject::Create("Stage");
    stage->AddComponent<ZoEGame::TimelineReceiver>();
    const Ref<SceneObject> held = SceneObject::Create("Held");
    const Ref<Volume> volume = held->AddComponent<Volume>();
    volume->profile = MakeRef<VolumeProfile>();
    const Ref<Director> director = stage->AddComponent<Director>();
    director->sequence = sequence;
    director->wrapMode = DirectorWrap::Loop;
    director->updateMode = DirectorUpdate::Manual;
    for (const SequenceOutput& output : sequence->Outputs())
        director->SetBinding(output.source.get(), dynamic_cast<const ZoEGame::VolumeTrack*>(output.source.get())
                                                      ? Ref<Object>(volume)
                                                      : BindingFor(*output.source, stage));
    director->Play();
    for (int frame = 0; frame < 24; ++frame) {
        director->Tick(0.1);
        // Jumps at frames 3, 10 and 17, where frame % 3 is 0, 1 and 2: to the start, the middle
        // and the end of the sequence.
        if (frame % 7 == 3)
            director->SetTime(director->Duration() * (frame % 3) / 2);
        // The director keeps its binding to the volume, so frames 13 to 23 play on with a bound
        // object that is already destroyed.
        if (frame == 12)
            DestroyNow(held);
    }
    director->Stop();
    DestroyNow(stage);
}

}  // namespace velk
