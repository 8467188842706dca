#include <regex>

#include "base/io/file.h"
#include "base/text/strings.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/gl_objects.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using Shaders = PixelTest;

/// Every macro that the shader, its includes and the prelude switch code on with: the variant with all of them is the
/// fullest. Those that the shader defines itself, and those that only switch code off, are not keywords.
Keywords EveryKeyword(const Shader& shader) {
    std::string text = File::ReadText(BuiltIn::Folder() + "/shaders/prelude.inc") + shader.Source();
    for (const std::string& include : shader.Includes())
        text += File::ReadText(BuiltIn::Folder() + "/shaders/" + include);
    static const std::regex TESTED(R"(#\s*ifdef\s+(\w+)|[^!]\s*defined\s*\(?\s*(\w+))");
    Keywords keywords;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), TESTED); match != std::sregex_iterator(); ++match)
        keywords.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
    // The stages and a shader that places its own vertices are the device's to define; instancing comes in one
    // of two kinds.
    for (const char* own : {"VERTEX", "FRAGMENT", "CUSTOM_VERTEX", "PROCEDURAL_INSTANCING"})
        keywords.erase(std::string(own));
    for (const std::string& define : shader.Defines())
        keywords.erase(define);
    // As the device gives every draw its pass.
    keywords.erase("PASS");
    keywords.insert("PASS 0");
    return keywords;
}

int ActiveSamplers(const gl::Program& program) {
    int samplers = 0;
    for (const gl::Program::Uniform& uniform : program.uniforms)
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_2D_SHADOW ||
            uniform.type == GL_SAMPLER_2D_ARRAY || uniform.type == GL_SAMPLER_2D_ARRAY_SHADOW)
            samplers += uniform.size;
    return samplers;
}

// A fragment stage of OpenGL ES 3 may count on 16 texture units, whatever the driver at hand allows.
TEST_F(Shaders, TheLitShadersFitSixteenSamplersInTheirFullestVariant) {
    const gl::Context context = std::make_shared<char>();
    for (const char* name : {"Character/Skin", "Standard"}) {
        const Ref<Shader> shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        const Keywords keywords = EveryKeyword(*shader);
        EXPECT_GT(keywords.size(), 4u) << name;
        const gl::Program& program = gl::CopyOf<gl::ShaderCopy>(*shader, context).Variant(*shader, keywords);
        ASSERT_NE(program.name, 0u) << name << " does not link with every keyword";
        EXPECT_LE(ActiveSamplers(program), 16)
            << name << " with " << Join(std::vector<std::string>(keywords.begin(), keywords.end()), " ");
    }
}

TEST_F(Shaders, ASourceThatDoesNotCompileIsNamedOnceAndDrawnMagentaWithoutStoppingTheFrame) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 4;
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetLocalScale({4, 8, 1});
    quad->GetTransform()->SetPosition({-2, 0, 0});
    quad->mesh = Mesh::Quad();
    quad->SetMaterial(MakeRef<Material>(MakeRef<Shader>(
        "Broken.shader", "//! name Effect/Broken\n#ifdef FRAGMENT\nvec4 Shade() { return glow; }\n#endif\n")));
    const auto sound = SceneObject::Create("Sound")->AddComponent<MeshRenderer>();
    sound->GetTransform()->SetLocalScale({4, 8, 1});
    sound->GetTransform()->SetPosition({2, 0, 0});
    sound->mesh = Mesh::Quad();
    sound->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
    sound->SharedMaterial()->SetColor("_Color", {0, 1, 0, 1});

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Sketch(DrawFrame()), "mmmmgggg mmmmgggg mmmmgggg mmmmgggg mmmmgggg mmmmgggg mmmmgggg mmmmgggg");
        // Another variant of the same source fails as well, and is not named again.
        quad->SharedMaterial()->keywords.insert("_GLOW_" + std::to_string(frame));
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], testing::HasSubstr("'Effect/Broken' does not compile"));
    log.errors.clear();
}

// A program that reads an array only at its first element counts one element, and names it as an array all the same.
TEST_F(Shaders, AnArrayReadOnlyAtItsFirstElementIsGivenItsValues) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 4;
    const auto quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    quad->GetTransform()->SetLocalScale({8, 8, 1});
    quad->mesh = Mesh::Quad();
    const auto shader = MakeRef<Shader>("FirstOnly.shader",
                                        "//! name Test/FirstOnly\n#ifdef FRAGMENT\n"
                                        "uniform vec4 _Tints[4];\nuniform float _Weights[4];\n"
                                        "uniform mat4 _Frames[2];\nvec4 Shade() {\n"
                                        "    return vec4(_Tints[0].r, _Weights[0], _Frames[0][0][0], "
                                        "1.0);\n}\n#endif\n");
    quad->SetMaterial(MakeRef<Material>(shader));
    Shader::Globals().SetVectorArray("_Tints", std::vector<Vector4>(4, {1, 0, 0, 0}));
    Shader::Globals().SetFloatArray("_Weights", std::vector<float>(4, 1));
    Shader::Globals().SetMatrixArray("_Frames", std::vector<Matrix4>(2));
    EXPECT_EQ(Sketch(DrawFrame()), "wwwwwwww wwwwwwww wwwwwwww wwwwwwww wwwwwwww wwwwwwww wwwwwwww wwwwwwww");

    const gl::Context context = std::make_shared<char>();
    const gl::Program& program = gl::CopyOf<gl::ShaderCopy>(*shader, context).Variant(*shader, {"PASS 0"});
    for (const char* name : {"_Tints", "_Weights", "_Frames"}) {
        const auto uniform = std::ranges::find(program.uniforms, PropertyId(name), &gl::Program::Uniform::id);
        ASSERT_NE(uniform, program.uniforms.end()) << name;
        EXPECT_TRUE(uniform->array) << name;
    }
}

// The procedural sky draws its sun where the frame's first light, the brightest directional one, comes from.
TEST_F(Shaders, TheSkyShowsTheSunWhereTheMainLightComesFrom) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->clearMode = ClearMode::Skybox;
    camera->fieldOfView = 60;
    Lighting::skybox = MakeRef<Material>(Shader::Find("Skybox/Procedural"));
    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->intensity = 1;
    const auto brightness = [](const Bitmap& picture, int x, int y) {
        const Color32 pixel = picture.PixelAt(x, y);
        return pixel.r + pixel.g + pixel.b;
    };
    // Shining along +z from behind the camera's back: ahead is sky only. Then shining towards the camera.
    sun->GetTransform()->SetRotation(Quaternion::LookRotation({0, 0, 1}));
    const Bitmap away = DrawFrame();
    sun->GetTransform()->SetRotation(Quaternion::LookRotation({0, 0, -1}));
    const Bitmap facing = DrawFrame();
    EXPECT_GT(brightness(facing, 4, 4), 740);
    EXPECT_LT(brightness(away, 4, 4), 600);
    EXPECT_EQ(brightness(facing, 0, 7), brightness(away, 0, 7));
}

}  // namespace
}  // namespace velk::test
