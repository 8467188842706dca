#pragma once

#include <string>
#include <vector>

namespace velk {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
/// The most bones that move one vertex.
enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };
enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };
enum class ShadowProjection { CloseFit, StableFit };
enum class ShadowmaskMode { Shadowmask, DistanceShadowmask };

/// The engine's global quality state: plain values that the quality code writes and the systems that follow them
/// read. Two writers may set the same value; the later one wins. Main thread only.
struct QualitySettings {
    /// Multiplies every level-of-detail switch distance of the groups that follow quality.
    static inline float lodBias = 1;
    /// The finest level of detail that such groups may show.
    static inline int maximumLODLevel = 0;
    /// The highest shader level of detail that draws use.
    static inline int globalMaximumShaderLOD = 1000;

    /// Mip levels left out of every texture, from the finest.
    static inline int globalTextureMipmapLimit = 0;
    static inline bool streamingMipmapsActive = false;
    /// In megabytes.
    static inline float streamingMipmapsMemoryBudget = 512;
    static inline int streamingMipmapsMaxLevelReduction = 2;
    /// Textures whose streamed mips are asked for or on their way; 0 while nothing streams.
    static inline int streamingTexturePendingLoadCount = 0;
    static inline int streamingTextureLoadingCount = 0;

    static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    /// The range that a forced anisotropic level is kept in.
    static inline int anisotropicMinimum = 1;
    static inline int anisotropicMaximum = 16;
    static void SetGlobalAnisotropicFilteringLimits(int forcedMinimum, int maximum) {
        anisotropicMinimum = forcedMinimum;
        anisotropicMaximum = maximum;
    }

    static inline SkinWeights skinWeights = SkinWeights::FourBones;
    /// Whether reflection probes that follow the scene are rendered.
    static inline bool realtimeReflectionProbes = true;
    /// Vertical blanks a frame waits for: 0 shows each frame as soon as it is drawn, N one frame every N refreshes
    /// of the display (by the clock, on a display without vertical blanks).
    static inline int vSyncCount = 1;

    static inline ShadowQuality shadows = ShadowQuality::All;
    /// How far from the camera shadows reach, in metres.
    static inline float shadowDistance = 50;
    static inline ShadowResolution shadowResolution = ShadowResolution::High;
    static inline ShadowProjection shadowProjection = ShadowProjection::StableFit;
    static inline int shadowCascades = 2;
    static inline ShadowmaskMode shadowmaskMode = ShadowmaskMode::Shadowmask;

    /// The built-in levels, cheapest first.
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> levels{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
        return levels;
    }
    static int GetQualityLevel() { return s_level; }
    /// An index outside `names` is ignored.
    static void SetQualityLevel(int index) {
        if (index >= 0 && index < static_cast<int>(names().size()))
            s_level = index;
    }

private:
    static inline int s_level = 5;
};

}  // namespace velk
