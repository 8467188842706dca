/*
 * Holds the tunable make-up values and the controller they are passed to. The layer types build on
 * a shared base of colour, smoothness, texture and size, extended either by a fixed centre or by a
 * limited placement in percent values. The public members are the state to edit, and `OnUpdate`
 * sends them on through `HandOver` before any material is written.
 */
#pragma once

#include "base/math/color.h"
#include "base/math/shapes.h"
#include "render/actor/character/char_make_up_ctrl.h"
#include "tools/debug/benches/material_bench.h"

namespace velk {

class Texture;

/// Tunes every make-up layer and the sparkle on its renderers each frame: face materials get the face layers, eye
/// materials the eye layer.
class CharMakeUpTest final : public MaterialBench {
public:
    struct MakeUpDataBase {
        Color color{1, 1, 1, 0};
        float smoothnessAdjust = 0;
        Ref<Texture> tex;
        Vector2 texSize{256, 256};

        bool operator==(const MakeUpDataBase&) const = default;
    };

    struct MakeUpData : MakeUpDataBase {
        // Half of the default `m_FaceTexSize` on each axis: 1024 / 2 = 512.
        Vector2 centerPos{512, 512};

        bool operator==(const MakeUpData&) const = default;
    };

    struct EyeData : MakeUpData {
        // Half of the default `m_EyeTexSize` on each axis: 512 / 2 = 256.
        Vector2 centerPosInEye{256, 256};

        bool operator==(const EyeData&) const = default;
    };

    struct MakeUpDataTransform : MakeUpDataBase {
        // Matches the default `m_FaceTexSize`, so a change to one default concerns the other.
        Rect centerPosLimit{0, 0, 1024, 1024};
        float scaleMin = 1;
        float posXPercent = 0.5f;
        float posYPercent = 0.5f;
        float rotatePercent = 0;
        float scalePercent = 1;

        bool operator==(const MakeUpDataTransform&) const = default;
    };

    struct SparkleData {
        Ref<Texture> mask;
        float channelR = 0, channelG = 0, channelB = 0;
        float faceTattoo = 0;
        Ref<Texture> tex;
        float tilling = 16;
        Color color{4, 4, 4, 1};
        float smoothness = 0.6f;

        bool operator==(const SparkleData&) const = default;
    };

    static void Describe(TypeBuilder<CharMakeUpTest>& type);

    Vector2 m_FaceTexSize{1024, 1024};
    Vector2 m_EyeTexSize{512, 512};
    EyeData m_EyeData;
    MakeUpData m_EyebrowData, m_EyeLinerData, m_EyeShadowData, m_LipGlossData, m_BlushData;
    MakeUpDataTransform m_FaceTattooData;
    SparkleData m_SparkleData;

protected:
    void OnUpdate() override;

private:
    void HandOver();

    CharMakeUpCtrl m_Ctrl;
};

}  // namespace velk
