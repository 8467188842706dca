/*
 * Feeds small glTF models, built as text, to ModelImport::Convert and checks the meshes,
 * materials, clips and prefab that come out, along with the warnings or the refusal. Model gives
 * one triangle, which tests change through its three parameters or by replacing pieces of the
 * text. Convert runs the import under the name "M", and Converted finds an output by its file name
 * and parses it. One test needs no model: it writes a mesh with MeshText and reads it back. The
 * replacements look for exact pieces of Model's text, so its spelling and spacing matter to them.
 */
#include <gmock/gmock.h>

#include <regex>

#include "base/errors.h"
#include "base/json/json.h"
#include "base/text/strings.h"
#include "runtime/animation/import/model_import.h"
#include "runtime/graphics/resources/mesh_text.h"

namespace velk::test {
namespace {

using testing::HasSubstr;

/// A model of one mesh "Quad" on the node "A": three points for a triangle list, or four for a strip or a fan.
/// `material`, `primitive` and `top` are members added to the material list, the primitive and the model.
std::string Model(const std::string& material = "", const std::string& primitive = "", const std::string& top = "") {
    // The pieces are pasted in as they are, so the caller brings the commas: top has to end with
    // one and primitive has to begin with one. The buffer holds four points of three floats, 4 *
    // 12 = 48 bytes. Both accessors start at its first byte; accessor 0 reads three points and
    // accessor 1 all four.
    return R"({"asset": {"version": "2.0"},)" + top + R"(
        "buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAACAPwAAgD8AAAAAAAAAAAAAgD8AAAAA"}],
        "bufferViews": [{"buffer": 0, "byteLength": 48}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"}],
        "meshes": [{"name": "Quad", "primitives": [{"attributes": {"POSITION": 0})" +
           primitive + R"(}]}],
        "nodes": [{"name": "A", "mesh": 0}],
        "scenes": [{"nodes": [0]}], "scene": 0,
        "materials": [)" +
           material + "]}";
}

// What one conversion gave. Warnings are kept apart from the files, since a conversion can warn
// and still write its output.
struct Converted {
    std::vector<ModelImport::OutputFile> files;
    std::vector<std::string> warnings;

    // The pointer leads into files, so it holds only while this object lives and its list stays
    // unchanged. Null means that no output has exactly this name.
    const ModelImport::OutputFile* Find(std::string_view name) const {
        const auto found = std::ranges::find(files, name, &ModelImport::OutputFile::name);
        return found == files.end() ? nullptr : &*found;
    }
    // Require stands before the dereference for a name that is not there. The result is a value,
    // so tests can call this on a temporary Converted.
    Json Read(std::string_view name) const { return Json::Parse(AsText(Require(Find(name), "The file").content)); }
};

// The name "M" starts the names of the outputs, as in "M.prefab" and "M_Quad.mesh". The reader is
// asked for files beside the model, such as images; tests that are not about such files leave it
// empty.
Converted Convert(const std::string& model, const ModelImport::ReadFile& read = {}) {
    Converted converted;
    converted.files = ModelImport::Convert(AsBytes(model), "M", read, &converted.warnings);
    return converted;
}

// A negative index reads the member itself as a number, any other reads that element of its array.
// The cast to float lets numbers that a float holds exactly, such as 0.25, be compared with
// EXPECT_EQ.
float At(const Json& json, const char* group, const char* name, int index = -1) {
    const Json& value = json[group][name];
    return static_cast<float>(index < 0 ? value.As<double>()
                                        : value.Items().at(static_cast<std::size_t>(index)).As<double>());
}

// glTF gives colour factors in linear light, and the material holds them as sRGB, 1.055 *
// c^(1/2.4) - 0.055: 0.69 becomes about 0.85 and 0.03 about 0.19. Alpha and the metallic factor
// are taken over unchanged.
TEST(ModelRules, MaterialsAreLitAndTakeTheFormatsFactorsInTheRenderersColours) {
    const Json paint = Convert(Model(R"({"name": "Paint", "pbrMetallicRoughness": {
        "baseColorFactor": [0.69, 0.03, 0.02, 0.5], "metallicFactor": 0.25, "roughnessFactor": 0.75},
        "emissiveFactor": [0.2, 0, 0]})",
                                     R"(, "material": 0)"))
                           .Read("M_Paint.mat");
    EXPECT_EQ(paint["shader"].ToString(), "Standard");
    // About the red that the sample's hero has always shown, now that its tunic is written in linear terms.
    EXPECT_NEAR(At(paint, "colors", "_Color", 0), 0.85f, 0.01f);
    EXPECT_NEAR(At(paint, "colors", "_Color", 1), 0.19f, 0.01f);
    EXPECT_NEAR(At(paint, "colors", "_Color", 2), 0.15f, 0.01f);
    EXPECT_EQ(At(paint, "colors", "_Color", 3), 0.5f) << "alpha is not a colour";
    EXPECT_EQ(At(paint, "floats", "_Metallic"), 0.25f);
    // Glossiness is 1 - roughness, here 1 - 0.75. A roughness copied as it stands would show up as
    // 0.75.
    EXPECT_EQ(At(paint, "floats", "_Glossiness"), 0.25f);
    EXPECT_NEAR(At(paint, "colors", "_EmissionColor", 0), 0.48f, 0.01f);
    EXPECT_THAT(paint.ToJson(), HasSubstr("_EMISSION"));
}

TEST(ModelRules, VertexColoursAreTurnedIntoTheRenderersColoursToo) {
    std::string model = Model();
    // A second buffer of three linear colours (0.2, 0.5, 1), read as the triangle's COLOR_0.
    const auto replace = [&](const std::string& from, const std::string& to) {
        // Only the first match is replaced. A text that Model no longer contains is reported, so
        // that the model does not go on unchanged without a word.
        const std::size_t at = model.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        model.replace(at, from.size(), to);
    };
    // The new buffer goes in front, so it becomes buffer 0 and the positions are now in buffer 1.
    // Its 36 bytes are three colours of three floats.
    replace(R"("buffers": [)", R"("buffers": [{"byteLength": 36,
        "uri": "data:application/octet-stream;base64,zcxMPgAAAD8AAIA/zcxMPgAAAD8AAIA/zcxMPgAAAD8AAIA/"}, )");
    // View 0 follows the positions to buffer 1, which keeps accessors 0 and 1 right. View 1 is
    // added for the colours in buffer 0.
    replace(R"({"buffer": 0, "byteLength": 48})",
            R"({"buffer": 1, "byteLength": 48}, {"buffer": 0, "byteLength": 36})");
    // The added accessor is the third, so its index is 2, which COLOR_0 names in the next
    // replacement.
    replace(R"("count": 4, "type": "VEC3"})",
            R"("count": 4, "type": "VEC3"}, {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"})");
    replace(R"({"POSITION": 0})", R"({"POSITION": 0, "COLOR_0": 2})");
    const Json mesh = Convert(model).Read("M_Quad.mesh");
    const Json::Array& colors = mesh["colors"].Items();
    // Three vertices with four channels each, although the model gives only three numbers per
    // colour. The assertion ends the test before a shorter list is indexed.
    ASSERT_EQ(colors.size(), 12u);
    // As sRGB, 0.2 is about 0.4845 and 0.5 about 0.735; times 255 that gives roughly 124 and 188.
    // The tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(colors[0].As<int>(), 124, 1) << "0.2 is about 0.48 on the screen";
    EXPECT_NEAR(colors[1].As<int>(), 188, 1);
    EXPECT_EQ(colors[2].As<int>(), 255);
    EXPECT_EQ(colors[3].As<int>(), 255) << "without an alpha of its own a vertex is opaque";
}

// What Write puts down, Read has to give back. The tangent, the second coordinates and the normal
// delta sit on the vertices 1, 2 and 0, so a value that lands on the wrong vertex shows.
TEST(MeshFiles, TangentsSecondCoordinatesAndNormalDeltasAreKeptAndAreOptional) {
    MeshData data;
    data.vertices.resize(3);
    data.indices = {0, 1, 2};
    data.vertices[1].tangent = {0, 1, 0, -1};
    data.vertices[2].uv2 = {0.25f, 0.75f};
    // The frame at 100 has two lists with an entry for each of the three vertices; the second list
    // is the one that comes back as deltaNormals.
    data.skin.blendShapes.push_back({"Smile", {{100, {{0, 1, 0}, {}, {}}, {{1, 0, 0}, {}, {}}}}});
    const MeshData read = MeshText::Read(Json::Parse(MeshText::Write(data)));
    EXPECT_EQ(read.vertices[1].tangent, Vector4(0, 1, 0, -1));
    EXPECT_EQ(read.vertices[2].uv2, Vector2(0.25f, 0.75f));
    ASSERT_EQ(read.skin.blendShapes.size(), 1u);
    EXPECT_EQ(read.skin.blendShapes[0].frames[0].deltaNormals.at(0), Vector3(1, 0, 0));

    // A file of before has neither: its vertices have no tangent and a second set at 0.
    const MeshData plain = MeshText::Read(Json::Parse(R"({"positions": [0, 0, 0, 1, 0, 0, 0, 1, 0]})"));
    EXPECT_EQ(plain.vertices[0].tangent, Vector4());
    EXPECT_EQ(plain.vertices[0].uv2, Vector2());
    // Both texts have a single vertex. A tangent takes four numbers and a second coordinate takes
    // two, so a list of three fits neither and has to be refused rather than read in part.
    for (const char* wrong :
         {R"({"positions": [0, 0, 0], "tangents": [1, 0, 0]})", R"({"positions": [0, 0, 0], "uvs2": [1, 0, 0]})"}) {
        EXPECT_THROW(MeshText::Read(Json::Parse(wrong)), FormatException) << wrong;
    }
}

TEST(ModelRules, TangentsAreReadMirroredOrMadeAndTexturesMayTakeTheSecondCoordinates) {
    std::string model = Model(R"({"name": "P", "normalTexture": {"index": 0, "texCoord": 1}})", R"(, "material": 0)",
                              R"("images": [{"uri": "n.png"}], "textures": [{"source": 0}],)");
    const auto replace = [&](std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // The triangle (0, 0, 0), (1, 0, 0), (1, 1, 0) takes its positions' x and y as both sets of coordinates.
    replace(model, R"("count": 4, "type": "VEC3"})",
            R"("count": 4, "type": "VEC3"}, {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"})");
    // The added view steps 12 bytes from point to point while a VEC2 of floats takes 8, so each
    // read gets x and y and skips z.
    replace(model, R"("bufferViews": [{"buffer": 0, "byteLength": 48}])",
            R"("bufferViews": [{"buffer": 0, "byteLength": 48}, {"buffer": 0, "byteLength": 36, "byteStride": 12}])");
    replace(model, R"({"POSITION": 0})", R"({"POSITION": 0, "TEXCOORD_0": 2, "TEXCOORD_1": 2})");
    // Plays the folder beside the model. The image is only the eight bytes of the PNG signature,
    // so the conversion has to manage without decoding pixels. Any other name throws, as a missing
    // file would.
    const auto png = [](const std::string& name) -> Bytes {
        if (name == "n.png")
            return ToBytes(std::string("\x89PNG\r\n\x1a\n", 8));
        throw IOException("There is no '" + name + "'.");
    };
    const Converted made = Convert(model, png);
    const MeshData mesh = MeshText::Read(made.Read("M_Quad.mesh"));
    // Space is mirrored in x and v runs up: u runs along -x, and the bitangent, along v, is -y there.
    for (const Vertex& vertex : mesh.vertices) {
        // Mirrored, the triangle is (0, 0, 0), (-1, 0, 0), (-1, 1, 0) while u is still 0, 1, 1, so
        // u grows towards -x.
        EXPECT_EQ(vertex.tangent.Xyz(), Vector3(-1, 0, 0));
        // The bitangent is not stored but follows from normal, tangent and w. With the normal (0,
        // 0, 1) the cross product is already (0, -1, 0), so w has to be 1.
        EXPECT_EQ(Vector3::Cross(vertex.normal, vertex.tangent.Xyz()) * vertex.tangent.w, Vector3(0, -1, 0));
    }
    // The third point has (1, 1) in the model; v is turned over to 1 - 1 = 0.
    EXPECT_EQ(mesh.vertices[2].uv2, Vector2(1, 0));
    const Json material = made.Read("M_P.mat");
    // Only the normal map names set 1, so just one of the four numbers differs from 0.
    EXPECT_EQ(material["vectors"]["_UVSets"].ToJson(), "[0,1,0,0]");

    // The model's own tangents, (0.6, 0.8, 0) with w 1, are mirrored as its normals are, with the side of their
    // bitangent.
    std::string own = Model();
    replace(own, R"("buffers": [)",
            R"("buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,)"
            R"(mpkZP83MTD8AAAAAAACAP5qZGT/NzEw/AAAAAAAAgD+amRk/zcxMPwAAAAAAAIA/"}, )");
    // The tangents have become buffer 0, so the view of the positions moves to buffer 1. The 48
    // bytes of the new view are three tangents of four floats.
    replace(own, R"({"buffer": 0, "byteLength": 48})",
            R"({"buffer": 1, "byteLength": 48}, {"buffer": 0, "byteLength": 48})");
    replace(own, R"("count": 4, "type": "VEC3"})",
            R"("count": 4, "type": "VEC3"}, {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC4"})");
    replace(own, R"({"POSITION": 0})", R"({"POSITION": 0, "TANGENT": 2})");
    const MeshData turned = MeshText::Read(Convert(own).Read("M_Quad.mesh"));
    // A mirror swaps the side, so w changes sign along with x. With the normal (0, 0, 1) the
    // model's bitangent is (-0.8, 0.6, 0), mirrored (0.8, 0.6, 0). The turned tangent's cross
    // product is (-0.8, -0.6, 0), and only w = -1 leads from there to the mirrored one.
    EXPECT_EQ(turned.vertices[0].tangent, Vector4(-0.6f, 0.8f, 0, -1));
}

TEST(ModelRules, AlphaModesDoubleSidesAndFacesGoIntoTheMaterial) {
    // A member to put into the material, the shader that it must lead to, and a text that the
    // written JSON must contain.
    struct Row {
        const char* material;
        const char* shader;
        const char* holds;
    };
    // The second MASK row leaves the cutoff out, for which glTF sets 0.5. Only BLEND leads to
    // another shader; the other rows show as a keyword, a number or a flag.
    for (const Row& row : {
             Row{R"("alphaMode": "MASK", "alphaCutoff": 0.3)", "Standard", R"("_ALPHATEST_ON")"},
             Row{R"("alphaMode": "MASK")", "Standard", R"("_Cutoff":0.5)"},
             Row{R"("alphaMode": "BLEND")", "Standard/Transparent", R"("_Color")"},
             Row{R"("doubleSided": true)", "Standard", R"("twoSided":true)"},
             Row{R"("extras": {"face": true})", "Standard", R"("_MAKEUP_ON")"},
         }) {
        const Json made =
            Convert(Model(std::string(R"({"name": "P", )") + row.material + "}", R"(, "material": 0)")).Read("M_P.mat");
        EXPECT_EQ(made["shader"].ToString(), row.shader) << row.material;
        EXPECT_THAT(made.ToJson(), HasSubstr(row.holds)) << row.material;
        // A float cannot hold 0.3 exactly, so its digits in the JSON may differ and it is compared
        // as a number. The 0.5 of the other row is exact and can be matched as text.
        if (std::string_view(row.material).find("0.3") != std::string_view::npos) {
            EXPECT_FLOAT_EQ(At(made, "floats", "_Cutoff"), 0.3f);
        }
    }
}

// The metallic factor and the roughness are both 1 by default in glTF, which makes the glossiness
// 1 - 1 = 0.
TEST(ModelRules, APrimitiveWithoutAMaterialGetsTheFormatsDefault) {
    const Converted converted = Convert(Model());
    const Json made = converted.Read("M_Default.mat");
    EXPECT_EQ(made["shader"].ToString(), "Standard");
    EXPECT_EQ(At(made, "floats", "_Metallic"), 1);
    EXPECT_EQ(At(made, "floats", "_Glossiness"), 0);
    EXPECT_THAT(converted.Read("M.prefab").ToJson(), HasSubstr("M_Default.mat"));
}

TEST(ModelRules, StripsAndFansBecomeTriangles) {
    // Modes 5 and 6 are glTF's triangle strip and fan. There n points make n - 2 triangles, so
    // four points give 2 * 3 = 6 indices.
    for (const char* mode : {R"(, "mode": 5)", R"(, "mode": 6)"}) {
        const std::string model = Model("", mode);
        // 13 is the length of the replaced text with its quotes. Accessor 1 reads all four points;
        // with accessor 0 only one triangle would come out.
        const std::string withFour = std::string(model).replace(model.find(R"("POSITION": 0)"), 13, R"("POSITION": 1)");
        const Json mesh = Convert(withFour).Read("M_Quad.mesh");
        EXPECT_EQ(mesh["indices"].Items().size(), 6u) << mode;
    }
}

TEST(ModelRules, WhatIsNotReadIsRefusedWithItsReason) {
    struct Row {
        std::string model;
        const char* reason;
    };
    // Modes 0 and 3 are points and a line strip. In the last row the version is still 2.0, but
    // minVersion decides and is the one that the message names.
    for (const Row& row : {
             Row{Model("", R"(, "mode": 0)"), "points or lines, which are not supported"},
             Row{Model("", R"(, "mode": 3)"), "points or lines, which are not supported"},
             Row{Model("", "", R"("extensionsUsed": ["KHR_draco_mesh_compression"],
                                  "extensionsRequired": ["KHR_draco_mesh_compression"],)"),
                 "requires the extension 'KHR_draco_mesh_compression'"},
             Row{std::regex_replace(Model(), std::regex(R"("version": "2.0")"), R"("version": "3.0")"),
                 "of glTF 3.0, and only 2.0 is read"},
             Row{std::regex_replace(Model(), std::regex(R"("version": "2.0")"),
                                    R"("version": "2.0", "minVersion": "2.1")"),
                 "of glTF 2.1, and only 2.0 is read"},
         }) {
        try {
            Convert(row.model);
            ADD_FAILURE() << row.reason;
        } catch (const FormatException& error) {
            EXPECT_THAT(error.what(), HasSubstr(row.reason));
            // A model that is refused for a stated reason must not be reported as a damaged file
            // as well.
            EXPECT_THAT(error.what(), testing::Not(HasSubstr("not well formed")));
        }
    }
}

TEST(ModelRules, AColourAttributeWithoutItsAccessorIsAFaultOfTheModel) {
    try {
        // Model has only the accessors 0 and 1. The bad index has to surface as a FormatException,
        // since an exception of another type would pass this handler by and fail the test.
        Convert(std::regex_replace(Model(), std::regex(R"(\{"POSITION": 0\})"), R"({"POSITION": 0, "COLOR_0": 9})"));
        ADD_FAILURE() << "converted";
    } catch (const FormatException& error) {
        EXPECT_THAT(error.what(), HasSubstr("an accessor index is out of range"));
    }
}

TEST(ModelRules, AnAnimationOfANodeOutsideTheSceneMovesNothingOfTheTemplate) {
    // The node "B" is in the file but not in the scene; its clip rises over the times 0 and 1.
    std::string model = std::regex_replace(Model(), std::regex(R"("nodes": \[\{"name": "A", "mesh": 0\}\])"),
                                           R"("nodes": [{"name": "A", "mesh": 0}, {"name": "B"}],
        "animations": [{"name": "Move", "samplers": [{"input": 2, "output": 3}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]}])");
    // The times start at byte 8, where the z of the first point, 0, and the x of the second, 1,
    // lie side by side. The values are the first two points, so "B" would move from (0, 0, 0) to
    // (1, 0, 0).
    model = std::regex_replace(model, std::regex(R"("count": 4, "type": "VEC3"\})"),
                               R"("count": 4, "type": "VEC3"},
        {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "SCALAR"},
        {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"})");
    // The clip is still written, since Read needs it, but without a curve for the position.
    const Json clip = Convert(model).Read("M_Move.anim");
    EXPECT_THAT(clip.ToJson(), testing::Not(HasSubstr("localPosition"))) << "the template's root stays put";
}

TEST(ModelRules, AMissingImageOrAnExtensionThatIsUsedOnlyIsAWarning) {
    // The reader throws for whatever name it is asked, and the conversion has to finish all the
    // same. The material then goes without the texture instead of naming a file that is not there.
    const Converted converted = Convert(
        Model(R"({"name": "P", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}})", R"(, "material": 0)",
              R"("extensionsUsed": ["KHR_materials_pbrSpecularGlossiness"],
                 "images": [{"uri": "gone.png"}], "textures": [{"source": 0}],)"),
        [](const std::string& name) -> Bytes { throw IOException("There is no '" + name + "'."); });
    EXPECT_THAT(converted.warnings, testing::Contains(HasSubstr("KHR_materials_pbrSpecularGlossiness")));
    EXPECT_THAT(converted.warnings, testing::Contains(HasSubstr("gone.png")));
    EXPECT_THAT(converted.Read("M_P.mat").ToJson(), testing::Not(HasSubstr("_MainTex")));
}

TEST(ModelRules, OneMeshOnTwoNodesMakesTwoLoadableMeshesAndAMaterialBesideTheModelIsTaken) {
    std::string model = Model(R"({"name": "Paint"})", R"(, "material": 0)");
    model = std::regex_replace(model, std::regex(R"("nodes": \[\{"name": "A", "mesh": 0\}\])"),
                               R"("nodes": [{"name": "A", "mesh": 0}, {"name": "B", "mesh": 0}])");
    // Both nodes have to be in the scene's list, or "B" would stay outside the scene and ask for
    // no second mesh.
    model = std::regex_replace(model, std::regex(R"("scenes": \[\{"nodes": \[0\]\}\])"),
                               R"("scenes": [{"nodes": [0, 1]}])");
    const std::string own = R"({"shader": "Unlit", "colors": {"_Color": [0, 1, 0, 1]}})";
    // The reader knows one file, with the very name that the converted material would get. Its
    // shader is Unlit, not Standard, so the last comparison tells which of the two was taken.
    const Converted converted = Convert(model, [&](const std::string& name) -> Bytes {
        if (name == "M_Paint.mat")
            return ToBytes(own);
        throw IOException("There is no '" + name + "'.");
    });
    EXPECT_TRUE(converted.Find("M_Quad.mesh"));
    EXPECT_TRUE(converted.Find("M_Quad_2.mesh")) << "ends as a mesh, so that it loads";
    EXPECT_EQ(AsText(converted.Find("M_Paint.mat")->content), own);
}

}  // namespace
}  // namespace velk::test
