/*
 * Splits the playing of a video between a worker, which decodes pictures into a short queue, and
 * the main thread, which moves a clock and shows the latest picture due. `Prepare` starts the
 * worker; `OnUpdate` then looks for its error or its opened file, and while playing hands the
 * frame's seconds to `Advance`. What both sides touch sits in one shared `Decoding` under its
 * lock, and pixel buffers go round between `frames` and `spare`. `Close` tells the worker to quit
 * but doesn't wait for it. Events are raised with the lock released, since a handler may call the
 * player again.
 */
#include "runtime/video/video_player.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "base/reflection/describe.h"
#include "runtime/audio/audio_engine.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/system/worker_pool.h"
#include "runtime/ui/graphics/image.h"
#include "runtime/video/video_decoder.h"

namespace velk {
namespace {

/// Decoded pictures kept ahead of the one shown.
constexpr std::size_t QUEUE_LENGTH = 4;

}  // namespace

/// What the player and its worker share. The worker writes what it learns and decodes; the player takes it.
struct VideoPlayer::Decoding {
    struct Frame {
        Bytes pixels;
        double time;
        int pass;
    };

    std::mutex lock;
    std::condition_variable_any wake;

    // From the worker.
    bool opened = false;
    int width = 0, height = 0;
    double length = 0, frameRate = 30;
    std::shared_ptr<const detail::SoundData> sound;
    std::optional<std::string> error;
    std::deque<Frame> frames;
    /// No pictures come after those queued.
    bool finished = false;

    // From the player.
    bool looping = false;
    bool quit = false;
    std::vector<Bytes> spare;

    void Run(const std::string& url, const std::stop_token& stop);
};

void VideoPlayer::Decoding::Run(const std::string& url, const std::stop_token& stop) {
    try {
        VideoDecoder decoder(url);
        std::shared_ptr<const detail::SoundData> track = decoder.DecodeSound();
        {
            const std::scoped_lock locked(lock);
            width = decoder.Width(), height = decoder.Height();
            length = decoder.Length(), frameRate = decoder.FrameRate();
            sound = std::move(track);
            opened = true;
        }
        const std::size_t size = static_cast<std::size_t>(width) * height * 4;
        for (int pass = 0;;) {
            Bytes pixels;
            {
                std::unique_lock locked(lock);
                // Also returns when a stop is asked for, hence the check of both below. Only this
                // thread adds pictures, so the queue can't pass its length. The decoding itself
                // runs unlocked, so an update doesn't wait for it.
                wake.wait(locked, stop, [&] { return quit || frames.size() < QUEUE_LENGTH; });
                if (quit || stop.stop_requested())
                    return;
                if (!spare.empty()) {
                    pixels = std::move(spare.back());
                    spare.pop_back();
                }
            }
            pixels.resize(size);
            if (const std::optional<double> time = decoder.NextFrame(pixels)) {
                const std::scoped_lock locked(lock);
                frames.push_back({std::move(pixels), *time, pass});
                continue;
            }
            std::unique_lock locked(lock);
            if (!looping) {
                finished = true;
                return;
            }
            // The seek may read the file, so it runs without the lock. `pass` tells the next
            // round's pictures from this one's, as their times start over.
            locked.unlock();
            decoder.Rewind();
            ++pass;
        }
    } catch (const std::exception& failure) {
        // Unwinding has released the locks of the `try` block, so taking it again can't deadlock.
        const std::scoped_lock locked(lock);
        error = failure.what();
    }
}

VELK_REGISTER_TYPE(VideoPlayer, "VideoPlayer");

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Base<Component>()
        .Field("url", &VideoPlayer::url)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("targetRawImage", &VideoPlayer::targetRawImage)
        .Field("targetMaterial", &VideoPlayer::targetMaterial);
}

VideoPlayer::~VideoPlayer() {
    Close();
}

void VideoPlayer::Prepare() {
    if (m_decoding)
        return;
    m_time = 0;
    m_pass = 0;
    m_shownTime = -1;
    m_decoding = std::make_shared<Decoding>();
    m_decoding->looping = isLooping;
    // The worker holds its own reference and a copy of the address, so it may outlive the player.
    WorkerPool::Run(
        [decoding = m_decoding, address = url](const std::stop_token& stop) { decoding->Run(address, stop); });
}

void VideoPlayer::Play() {
    if (IsPlaying())
        return;
    Prepare();
    if (m_prepared)
        Begin();
    else
        m_playWhenPrepared = true;
}

void VideoPlayer::Pause() {
    m_playWhenPrepared = false;
    if (!m_playing)
        return;
    m_playing = false;
    m_sound.SetPaused(true);
}

void VideoPlayer::Stop() {
    Close();
    m_prepared = m_playing = m_playWhenPrepared = false;
    m_time = 0;
    m_pass = 0;
    m_shownTime = -1;
}

void VideoPlayer::Close() {
    m_sound.Stop(StopMode::IMMEDIATE);
    m_sound.Release();
    // Taken out first, so a second call finds nothing to do. The local reference is destroyed
    // after the lock guard, so the mutex still exists when it is unlocked, even if the worker has
    // let go.
    if (const std::shared_ptr<Decoding> decoding = std::exchange(m_decoding, nullptr)) {
        const std::scoped_lock locked(decoding->lock);
        decoding->quit = true;
        decoding->wake.notify_all();
    }
}

void VideoPlayer::Raise(const Event& event) {
    if (event)
        Log::Guard([&] { event(Ref<VideoPlayer>(this)); });
}

void VideoPlayer::Begin() {
    m_playWhenPrepared = false;
    m_playing = true;
    if (m_sound.IsValid())
        m_sound.SetPaused(false);
    else
        StartSound();
    Raise(started);
}

// Starts the sound from its beginning, anew for each pass. Without a track or a valid audio engine
// the video plays on silently, since its clock follows the frames' time, not the sound.
void VideoPlayer::StartSound() {
    m_sound.Stop(StopMode::IMMEDIATE);
    m_sound.Release();
    AudioEngine& engine = AudioSystemAccess::Engine();
    std::shared_ptr<const detail::SoundData> sound;
    {
        const std::scoped_lock locked(m_decoding->lock);
        sound = m_decoding->sound;
    }
    if (!sound || !engine.IsValid())
        return;
    m_sound = AudioSystemAccess::MakeInstance(engine.CreateClipInstance(sound));
    m_sound.Start();
}

void VideoPlayer::OnUpdate() {
    if (!m_decoding)
        return;
    Decoding& decoding = *m_decoding;
    std::unique_lock locked(decoding.lock);
    decoding.looping = isLooping;
    if (decoding.error) {
        // Copied, and the lock released, before `Stop`: that takes the same lock, which isn't
        // recursive, and drops the player's hold on `decoding`.
        const std::string reason = *decoding.error;
        locked.unlock();
        Stop();
        Log::Warning(reason);
        if (errorReceived)
            Log::Guard([&] { errorReceived(Ref<VideoPlayer>(this), reason); });
        return;
    }
    if (!m_prepared) {
        if (!decoding.opened)
            return;
        m_length = decoding.length;
        m_frameRate = decoding.frameRate;
        if (!m_texture || m_texture->Width() != decoding.width || m_texture->Height() != decoding.height)
            m_texture = MakeRef<Texture2D>(decoding.width, decoding.height);
        locked.unlock();
        m_prepared = true;
        if (targetRawImage)
            targetRawImage->SetTexture(m_texture);
        if (targetMaterial)
            targetMaterial->SetTexture(Material::MainTextureId(), m_texture);
        Raise(prepareCompleted);
        // The handler may have stopped the player, which clears both, or started it, which clears
        // the first.
        if (m_playWhenPrepared && m_decoding)
            Begin();
        return;
    }
    locked.unlock();
    if (m_playing)
        Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds) {
    Decoding& decoding = *m_decoding;
    std::unique_lock locked(decoding.lock);
    double target = m_time + seconds;
    // The latest picture due. With the clock at 0.08 and 0.05 s more, `target` is 0.13: of 0.10,
    // 0.12 and 0.16 queued, 0.12 is shown, 0.10 gives its buffer back and 0.16 stays. A picture of
    // a later pass stops the loop, whatever its time.
    std::optional<Decoding::Frame> due;
    // Pictures of an earlier pass are late: they are dropped.
    for (std::deque<Decoding::Frame>& frames = decoding.frames;
         !frames.empty() &&
         (frames.front().pass < m_pass || (frames.front().pass == m_pass && frames.front().time <= target));
         frames.pop_front()) {
        if (due)
            decoding.spare.push_back(std::move(due->pixels));
        due.reset();
        if (frames.front().pass == m_pass)
            due = std::move(frames.front());
        else
            decoding.spare.push_back(std::move(frames.front().pixels));
    }
    // Time never runs past a picture that isn't decoded yet.
    const bool behind = decoding.frames.empty() && !decoding.finished;
    const bool ended = decoding.frames.empty() && decoding.finished;
    decoding.wake.notify_all();
    locked.unlock();

    if (due) {
        std::ranges::copy(due->pixels, m_texture->RawDataToWrite().begin());
        m_texture->Apply();
        m_shownTime = due->time;
        locked.lock();
        decoding.spare.push_back(std::move(due->pixels));
        locked.unlock();
    }
    const double frame = 1 / m_frameRate;
    // Stays just short of the next picture: at 25 a second with 0.40 shown, 0.43996 at most.
    // Before a pass's first picture `m_shownTime` is -1, so the limit is negative and the `max`
    // below keeps the clock where it is.
    if (behind)
        target = std::min(target, m_shownTime + frame * 0.999);
    m_time = std::max(m_time, target);

    const double end = m_length > 0 ? m_length : INFINITY;
    // The pass ends at the stated length, or sooner once the last picture has had its frame's
    // time: shown at 9.96 with 0.04 a frame, it ends at 10.00 even if the length says 10.05.
    if (m_time < end && !(ended && m_time >= m_shownTime + frame))
        return;
    if (!isLooping) {
        m_playing = false;
        // Closed before the event, so that a handler that calls `Play` opens the file afresh.
        Close();
        m_prepared = false;
        m_time = std::min(m_time, end);
        Raise(loopPointReached);
        return;
    }
    // The excess carries over: 10.013 s of 10 start the next pass at 0.013.
    m_time = std::isfinite(end) ? std::max(0.0, m_time - end) : 0;
    ++m_pass;
    m_shownTime = -1;
    if (m_decoding)
        StartSound();
    Raise(loopPointReached);
}

// Playback doesn't resume by itself after this: the file is closed, and `Play` has to prepare it
// again.
void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Close();
}

}  // namespace velk
