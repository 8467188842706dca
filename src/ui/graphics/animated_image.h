#pragma once

#include "runtime/ui/graphics/image.h"

namespace velk::ZoEngine {
class IResLoader;
}  // namespace velk::ZoEngine

namespace velk::ZoGUI {

/// Plays a sequence of sprites on game time, from the start whenever it is enabled. They are loaded once, by name, and
/// nothing plays until all have arrived.
class AnimatedImage final : public Image {
public:
    void Replay();
    /// Starts again at the new rate.
    void SetFPS(int framesPerSecond);

    /// Whether nothing is left to wait for. The first call starts the loads.
    bool IsSpriteResValid();
    void LoadAssetCallback(const std::string& name, const Ref<Object>& asset);

    int fps = 25;
    /// The seconds for which the last frame is held between two passes.
    float delay = 0;
    /// The still picture, and then the frames.
    std::vector<std::string> nameList;
    /// How many passes it plays; negative for no end.
    int loop = 1;

private:
    void OnCreate() override { IsSpriteResValid(); }
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RequestSprites();
    void Advance(float seconds);
    void GoTo(int frame);
    int LastFrame() const { return static_cast<int>(sprites.size()) - 1; }

    std::vector<Ref<Sprite>> sprites;
    /// The seconds of a frame.
    float tpf = 0;
    int idx = 0;
    float accumulatedTime = 0;
    bool delayStarted = false;
    bool m_isLoadFinish = false;
    bool m_isPlay = false;
    /// The passes left.
    int m_loop = 0;
    std::vector<ZoEngine::IResLoader*> loadList;
    std::size_t loadCount = 0;
};

}  // namespace velk::ZoGUI
