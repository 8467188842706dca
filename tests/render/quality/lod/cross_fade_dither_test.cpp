/*
 * Draws two unlit quads through an orthographic camera and counts letters in a text sketch of the
 * frame, to check that opposite fades leave no gap between two levels. AddSquad gives each quad
 * its own material, Fade sets the keyword there and the amount on the renderer, and Frame draws
 * with whatever was set last.
 */
#include <algorithm>

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

/// An 8 × 8 screen filled by a red and a green square, either of which can be dithered out.
class CrossFadeDither : public PixelTest {
protected:
    CrossFadeDither() {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({4, 4, -10});
        camera->orthographic = true;
        // A half-height of 4 round (4, 4) spans 0 to 8, so a quad scaled to 8 covers all 64
        // pixels.
        camera->orthographicSize = 4;
    }

    static Ref<MeshRenderer> AddSquad(Color color, float z) {
        const auto quad = SceneObject::Create("Level")->AddComponent<MeshRenderer>();
        quad->GetTransform()->SetPosition({4, 4, z});
        quad->GetTransform()->SetLocalScale({8, 8, 1});
        quad->mesh = Mesh::Quad();
        quad->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
        quad->SharedMaterial()->SetColor("_Color", color);
        return quad;
    }

    static void Fade(const Ref<MeshRenderer>& renderer, float value) {
        renderer->SharedMaterial()->SetKeyword("LOD_FADE_CROSSFADE", true);
        renderer->properties.SetVector("_LodFade", {value, 0, 0, 0});
    }

    std::string Frame() { return Sketch(DrawFrame()); }
};

int Count(const std::string& sketch, char letter) {
    return static_cast<int>(std::ranges::count(sketch, letter));
}

TEST_F(CrossFadeDither, IncomingAndOutgoingLevelsShareThePixelsByTheFade) {
    // Red is nearer to the camera than green, so green shows just where red leaves holes.
    const auto out = AddSquad({1, 0, 0, 1}, 1);
    const auto in = AddSquad({0, 1, 0, 1}, 2);
    EXPECT_EQ(Count(Frame(), 'r'), 64);  // without the keyword nothing is dithered

    for (const float progress : {0.0f, 0.25f, 0.5f, 0.75f}) {
        // At 0.25 green takes 16 pixels and red keeps 48; a sum of 64 means no black shows
        // through.
        Fade(out, -progress);
        Fade(in, progress);
        const std::string frame = Frame();
        EXPECT_EQ(Count(frame, 'g'), static_cast<int>(progress * 64)) << progress << ' ' << frame;
        EXPECT_EQ(Count(frame, 'r'), 64 - static_cast<int>(progress * 64)) << progress << ' ' << frame;
    }
    // Alone, half faded out: every other cell shows the black behind, spread out rather than in a block.
    in->GetSceneObject()->SetActive(false);
    Fade(out, -0.5f);
    const std::string half = Frame();
    EXPECT_EQ(Count(half, 'r'), 32);
    EXPECT_EQ(half.substr(0, 8), "r.r.r.r.") << half;

    // The -0.5 is still set, so a full square shows that the amount has no effect without the
    // keyword.
    out->SharedMaterial()->SetKeyword("LOD_FADE_CROSSFADE", false);
    EXPECT_EQ(Count(Frame(), 'r'), 64);
}

}  // namespace
}  // namespace velk::test
