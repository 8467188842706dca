#pragma once

#include <array>
#include <memory>
#include <vector>

#include "render/environment/blend/fog_driver.h"
#include "render/environment/blend/global_brightness_driver.h"
#include "render/environment/blend/lighting_driver.h"
#include "render/environment/blend/sky_box_driver.h"

namespace velk::ES {

class EnvironmentDriver;

/// Blends the sets that the environment's drivers hand in during one update into one, and gives its parts to the
/// brightness, lighting, sky and fog drivers. The environment driver owns it and drives it; main thread only.
class WeatherDriver {
public:
    /// One node of a frame's blend tree: a leaf holds a set, an inner node the blend of its two children.
    class ComEnvirNode {
    public:
        ComEnvirNode() = default;
        explicit ComEnvirNode(const ComEnvir& set) { Reset(set); }
        ComEnvirNode(ComEnvirNode* start, ComEnvirNode* end, float percent) { Reset(start, end, percent); }

        void Reset();
        void Reset(const ComEnvir& set);
        /// An inner node over `start` (0) and `end` (1); a missing child counts as the default set.
        void Reset(ComEnvirNode* start, ComEnvirNode* end, float percent);

        ComEnvir m_Envir;
        float m_Percent = 0;
        ComEnvirNode* m_Parent = nullptr;
        ComEnvirNode* m_Start = nullptr;
        ComEnvirNode* m_End = nullptr;
    };

    /// A pool of eight nodes and the root of the current tree. Nodes beyond the pool live until the next reset.
    class ComEnvirMgr {
    public:
        static constexpr int BufferCount = 8;

        ComEnvirMgr();

        ComEnvirNode* Root() const { return m_Root; }
        /// No root; every pooled node free again.
        void Reset();
        ComEnvirNode* CreateNodeInCache();
        /// A leaf holding a copy of `set`.
        ComEnvirNode* CreateComEnvirNode(const ComEnvir& set);
        /// The other node when either is null; else an inner node over the two.
        ComEnvirNode* CreateComEnvirNode(ComEnvirNode* start, ComEnvirNode* end, float percent);
        ComEnvirNode* CreateComEnvirNode(const ComEnvir& start, const ComEnvir& end, float percent);
        /// The root becomes the blend from itself to `node`.
        void AddRightComEnvirNodes(ComEnvirNode* node, float percent);
        /// The root becomes the blend from `node` to itself.
        void AddLeftComEnvirNodes(ComEnvirNode* node, float percent);

    private:
        std::array<ComEnvirNode, BufferCount> m_Buffer;
        std::vector<ComEnvirNode*> m_Free;
        std::vector<std::unique_ptr<ComEnvirNode>> m_Overflow;
        ComEnvirNode* m_Root = nullptr;
    };

    WeatherDriver() = default;
    WeatherDriver(const WeatherDriver&) = delete;
    WeatherDriver& operator=(const WeatherDriver&) = delete;

    void Init(EnvironmentDriver* owner, const Ref<Light>& mainLight, const Ref<Light>& fillLight,
              const SkyBoxData& skyBoxData, const Ref<Volume>& volume);
    void Destroy();
    void Enable(bool enable);
    void UpdateData(const Ref<Light>& mainLight, const Ref<Light>& fillLight, const SkyBoxData& skyBoxData,
                    const Ref<Volume>& volume);

    /// Empties this update's blend tree.
    void PreUpdate() { m_EnvMgr.Reset(); }
    /// The day and night base sets, kept from update to update.
    void SetBaseEnvir(const ComEnvir& day, const ComEnvir& night);
    /// The active weather's overlays, blended in by the main weather's fade.
    void SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night) { AddPair(day, night, true); }
    /// The overlays without weather, blended out by the main weather's fade.
    void SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night) { AddPair(day, night, false); }
    void SetFlashAddedColor(Color color) { m_BrightnessDriver.SetFlashAddedColor(color); }
    /// Hands the blend to the sub-drivers, empties the tree and updates the sky. Without a blend they keep their
    /// values.
    void PostUpdate();
    /// Brightness, lighting and fog, for the camera about to render.
    void DoApply(CommandBuffer& buffer) const;

    EnvironmentDriver* m_EnvDriver = nullptr;
    GlobalBrightnessDriver m_BrightnessDriver;
    LightingDriver m_LightingDriver;
    SkyBoxDriver m_SkyBoxDriver;
    FogDriver m_FogDriver;
    ComEnvirMgr m_EnvMgr;
    ComEnvir m_ComEnvirDayBase;
    ComEnvir m_ComEnvirNightBase;

private:
    void AddPair(const ComEnvir& day, const ComEnvir& night, bool weather);
    ComEnvirNode* Leaf(const ComEnvir& overlay, const ComEnvir& base);
};

}  // namespace velk::ES
