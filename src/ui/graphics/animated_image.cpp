/*
 * Steps through sprites by adding up frame time. IsSpriteResValid requests the sprites and
 * LoadAssetCallback files them as they arrive; once all have answered, Advance and GoTo move `idx`
 * and count the passes. Replay resets the playing state but not the loads.
 */
#include "ui/graphics/animated_image.h"

#include "base/reflection/describe.h"
#include "engine/core/zoe_root.h"
#include "runtime/scene/time.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {

VELK_REGISTER_TYPE(AnimatedImage, "ZoGUI.AnimatedImage")
    .Base<Image>()
    .Field("fps", &AnimatedImage::fps)
    .Field("delay", &AnimatedImage::delay)
    .Field("nameList", &AnimatedImage::nameList)
    .Field("loop", &AnimatedImage::loop);

void AnimatedImage::OnEnable() {
    Image::OnEnable();
    Replay();
}

void AnimatedImage::Replay() {
    tpf = 1.0f / fps;
    idx = 0;
    accumulatedTime = 0;
    delayStarted = false;
    m_isPlay = loop != 0;
    m_loop = loop < 0 ? std::numeric_limits<int>::max() : loop;
}

void AnimatedImage::SetFPS(int framesPerSecond) {
    fps = framesPerSecond;
    Replay();
}

bool AnimatedImage::IsSpriteResValid() {
    if (nameList.empty())
        return true;
    // The first name is the still picture and has no slot: five names give four frames.
    if (sprites.empty())
        sprites.resize(nameList.size() - 1);
    if (m_isLoadFinish || !ZoEngine::ZoERoot::root)
        return true;
    if (loadList.empty())
        RequestSprites();
    return m_isLoadFinish = loadCount >= nameList.size();
}

void AnimatedImage::RequestSprites() {
    SetSprite(ZoGUITools::GetEmptySprite());
    for (const std::string& name : nameList)
        loadList.push_back(ZoEngine::ZoERoot::ResMgr().LoadAtlasAsync(name, {this, &AnimatedImage::LoadAssetCallback},
                                                                      ZoEngine::LoadPriority::Default));
}

void AnimatedImage::LoadAssetCallback(const std::string& name, const Ref<Object>& asset) {
    // Failures count too, so one missing sprite doesn't hold up the rest.
    ++loadCount;
    const Ref<Sprite> sprite = asset.As<Sprite>();
    if (!sprite)
        return;
    for (std::size_t i = 0; i < nameList.size() && i <= sprites.size(); ++i) {
        if (nameList[i] != name)
            continue;
        if (i == 0)
            SetSprite(sprite);
        else
            sprites[i - 1] = sprite;
    }
}

void AnimatedImage::OnUpdate() {
    if (!m_isPlay || !IsSpriteResValid() || sprites.empty())
        return;
    Advance(Time::DeltaTime());
    SetSprite(sprites[idx]);
}

void AnimatedImage::Advance(float seconds) {
    accumulatedTime += seconds;
    const float wait = delayStarted ? delay : tpf;
    if (accumulatedTime < wait)
        return;
    // The remainder is kept so that the rate doesn't drift: at 25 fps, an update of 0.1 s moves
    // one frame and leaves 0.06 s for the next.
    accumulatedTime -= wait;

    if (idx < LastFrame())
        return GoTo(idx + 1);
    // The last frame gets its normal time and then the delay: at 25 fps with a delay of 1 it stays
    // for 1.04 s.
    delayStarted = !delayStarted && delay > 0;
    if (!delayStarted)
        GoTo(0);
}

void AnimatedImage::GoTo(int frame) {
    idx = frame;
    // A pass is done on reaching the last frame, so the final one stops with that sprite showing.
    if (idx == LastFrame() && --m_loop <= 0)
        m_isPlay = false;
}

void AnimatedImage::OnDestroy() {
    sprites.clear();
    for (ZoEngine::IResLoader* loader : std::exchange(loadList, {}))
        if (loader)
            loader->Release();
    loadCount = 0;
}

}  // namespace velk::ZoGUI
