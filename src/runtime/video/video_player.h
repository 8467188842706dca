#pragma once

#include <string>

#include "runtime/audio/event_instance.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

class RawImage;

/// Plays a video file or address: its pictures into a texture that `targetRawImage` or `targetMaterial` shows, its
/// sound through the audio system, which mixes it with the rest under the master volume.
///
/// The file is opened and decoded on a worker; the texture changes in the frame's update. A file that can't be read,
/// or turns out damaged, raises `errorReceived` with the reason and stops the player; the frame goes on. While
/// decoding falls behind, the video's time waits at the last picture instead of skipping ahead. Main thread only.
class VideoPlayer final : public Component {
public:
    using Event = Action<const Ref<VideoPlayer>&>;

    ~VideoPlayer() override;

    /// Opens the file, reads its format and sound, and decodes the first pictures; `prepareCompleted` when done.
    void Prepare();
    bool IsPrepared() const { return m_prepared; }
    /// Prepares first when need be; from where it was paused, or from the start.
    void Play();
    /// Also while it prepares to play.
    bool IsPlaying() const { return m_playing || m_playWhenPrepared; }
    void Pause();
    bool IsPaused() const { return m_prepared && !m_playing && m_time > 0; }
    /// Back to the start, unprepared: the file is closed, and the texture keeps its last picture.
    void Stop();

    /// In seconds from the start of the current pass.
    double Time() const { return m_time; }
    /// In seconds; 0 until prepared, or when the file doesn't say.
    double Length() const { return m_length; }
    int Width() const { return m_texture ? m_texture->Width() : 0; }
    int Height() const { return m_texture ? m_texture->Height() : 0; }
    /// Made when prepared, the video's size.
    const Ref<Texture2D>& GetTexture() const { return m_texture; }

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<VideoPlayer>& type);

    /// A file path or a web address.
    std::string url;
    /// Starts again at the end.
    bool isLooping = false;
    /// Given the texture when it is made.
    Ref<RawImage> targetRawImage;
    /// Given the texture as its main texture when it is made.
    Ref<Material> targetMaterial;

    Event prepareCompleted;
    Event started;
    /// At the end of each pass, looping or not.
    Event loopPointReached;
    /// With the reason.
    Action<const Ref<VideoPlayer>&, const std::string&> errorReceived;

private:
    struct Decoding;

    void Raise(const Event& event);
    void Begin();
    void Advance(double seconds);
    void StartSound();
    void Close();

    std::shared_ptr<Decoding> m_decoding;
    Ref<Texture2D> m_texture;
    EventInstance m_sound;
    bool m_prepared = false;
    bool m_playing = false;
    /// Play was asked for before the file was prepared.
    bool m_playWhenPrepared = false;
    double m_time = 0;
    double m_length = 0;
    double m_frameRate = 30;
    /// The passes that have ended, and the time of the picture shown in this one (below zero for none yet).
    int m_pass = 0;
    double m_shownTime = -1;
};

}  // namespace velk
