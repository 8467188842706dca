/*
 * Builds small glTF models as text in memory, takes them through import, packing, bundle loading
 * and drawing, and checks the pixels that come out. `Gltf` methods append to lists and return the
 * new entry's index, which later calls use to refer to it, and `Text` joins the lists into one
 * model. The fixture's `Place` turns that text into a scene object, and `Draw` adds a frame and
 * the clean-up. Pictures are compared as letters for colours, with a dot where nothing is drawn,
 * or as summed brightness. Warnings, opened bundles and the model count build up through a test,
 * so the order of draws matters. The last test runs the pack command instead and reads its status
 * and messages.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/crypto/base64.h"
#include "base/io/file.h"
#include "base/json/json.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/import/model_import.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/assets/bundle.h"
#include "runtime/assets/content_packer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/instantiate.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using testing::HasSubstr;

/// A glTF model written for one rule, its data in one buffer inside it.
class Gltf {
public:
    /// An accessor of `values`, `width` floats an element, in a view of its own.
    int Floats(const std::vector<float>& values, const char* type) {
        // Every name not listed counts as 16 floats, which fits "MAT4" alone among glTF's types,
        // so another type needs a case of its own here.
        const int width = std::string_view(type) == "SCALAR" ? 1
                          : std::string_view(type) == "VEC2" ? 2
                          : std::string_view(type) == "VEC3" ? 3
                          : std::string_view(type) == "VEC4" ? 4
                                                             : 16;
        // 5126 is glTF's code for 32-bit floats. The count is of elements, not floats: the 12
        // floats of a square's positions make 12 / 3 = 4.
        return Accessor(values.data(), values.size() * sizeof(float), 5126, values.size() / width, type);
    }

    // Four unsigned bytes an element, so 16 values serve four vertices. The number of values must
    // be a multiple of four, or the division drops the rest from the count.
    int Bytes4(const std::vector<std::uint8_t>& values) {
        return Accessor(values.data(), values.size(), 5121, values.size() / 4, "VEC4");
    }

    // The size is in bytes and the count in indices: the six indices of a square take 12 bytes.
    int Indices(const std::vector<std::uint16_t>& values) {
        return Accessor(values.data(), values.size() * 2, 5123, values.size(), "SCALAR");
    }

    /// A texture of the picture, with the sampler given (or none), as a texture index.
    int Texture(const Bitmap& picture, const Json& sampler = {}) {
        // The picture goes inside the model as a data URI, so the importer has no second file to
        // find. Each call adds an image, even for a picture used before.
        images.push_back(Json::Object{{"uri", "data:image/png;base64," + Base64::Encode(picture.EncodePng())}});
        Json::Object texture{{"source", static_cast<int>(images.size() - 1)}};
        // With no sampler the key is left out altogether, which is how a test reaches the
        // importer's defaults.
        if (!sampler.IsNull()) {
            samplers.push_back(sampler);
            texture.push_back({"sampler", static_cast<int>(samplers.size() - 1)});
        }
        textures.push_back(std::move(texture));
        return static_cast<int>(textures.size() - 1);
    }

    /// A square of side 2 round the origin, at `z`, facing -z, with texture coordinates that run `tiles` times across
    /// it from the left as the camera at -z sees it (the model's +x); and the node that holds it.
    int Quad(const Json& node = Json::Object{}, int material = -1, float tiles = 1, float z = 0) {
        Json::Object primitive{
            {"attributes", Json::Object{{"POSITION", QuadPositions(z)}, {"TEXCOORD_0", QuadUvs(tiles)}}},
            {"indices", Indices({0, 1, 2, 0, 2, 3})}};
        // A negative index means no material, and the key is then left out, as -1 is not a valid
        // index in the format.
        if (material >= 0)
            primitive.push_back({"material", material});
        return Node(node, Mesh(std::move(primitive)));
    }

    // The corners go bottom left, top left, top right, bottom right in the model's x and y. With
    // indices 0, 1, 2 the edges (0, 2, 0) and (2, 2, 0) have the cross product (0, 0, -4), so the
    // front faces -z. Another order would turn the square's back to the camera.
    int QuadPositions(float z) { return Floats({-1, -1, z, -1, 1, z, 1, 1, z, 1, -1, z}, "VEC3"); }

    // u is `tiles` at the model's x = -1 and 0 at x = 1. The pairs follow the corner order of
    // `QuadPositions`, so the two lists must change together.
    int QuadUvs(float tiles) {
        // The format's v runs down from the top.
        return Floats({tiles, 1, tiles, 0, 0, 0, 0, 1}, "VEC2");
    }

    // Each call makes a mesh of just one primitive. Mesh members beyond that, such as weights, are
    // put in afterwards through `meshes`.
    int Mesh(Json::Object primitive) {
        meshes.push_back(Json::Object{{"primitives", Json::Array{Json(std::move(primitive))}}});
        return static_cast<int>(meshes.size() - 1);
    }

    /// A node of the scene with the members given, holding the mesh when there is one.
    int Node(const Json& members, int mesh = -1, bool inScene = true) {
        Json::Object node = members.IsNull() ? Json::Object{} : members.Members();
        if (mesh >= 0)
            node.push_back({"mesh", mesh});
        nodes.push_back(std::move(node));
        // A node kept out of the roots still has its index, so a skin or a parent can name it. A
        // node that will be a child must be kept out, since a scene's roots have no parent in
        // glTF.
        if (inScene)
            roots.emplace_back(static_cast<int>(nodes.size() - 1));
        return static_cast<int>(nodes.size() - 1);
    }

    int Material(Json material) {
        materials.push_back(std::move(material));
        return static_cast<int>(materials.size() - 1);
    }

    // The buffer is encoded as it stands now, so everything that adds an accessor has to run
    // before this. Nothing is changed, and the text can be made again.
    std::string Text() const {
        Json::Object model{{"asset", Json::Object{{"version", "2.0"}}},
                           {"buffers", Json::Array{Json(Json::Object{{"byteLength", static_cast<int>(m_buffer.size())},
                                                                     {"uri", "data:application/octet-stream;base64," +
                                                                                 Base64::Encode(AsBytes(m_buffer))}})}},
                           {"bufferViews", m_views},
                           {"accessors", m_accessors},
                           {"meshes", meshes},
                           {"nodes", nodes},
                           {"scenes", Json::Array{Json(Json::Object{{"nodes", roots}})}},
                           {"scene", 0}};
        // glTF does not allow empty arrays, so a list that nothing was added to is left out with
        // its key.
        for (const auto& [name, list] : {std::pair{"materials", &materials},
                                         {"images", &images},
                                         {"textures", &textures},
                                         {"samplers", &samplers},
                                         {"skins", &skins}})
            if (!list->empty())
                model.push_back({name, *list});
        // These are appended with no look for the same key, so `top` should hold only names not
        // written above.
        for (const Json::Member& member : top)
            model.push_back(member);
        return Json(std::move(model)).ToJson();
    }

    // An entry's position is its index in the model, and indices already handed out are stored in
    // other entries. Add at the end or edit in place, but do not remove or reorder.
    Json::Array images, textures, samplers, materials, meshes, nodes, skins, roots;
    /// Members added to the model's top.
    Json::Object top;

private:
    int Accessor(const void* data, std::size_t size, int componentType, std::size_t count, const char* type) {
        // glTF wants data aligned to its component size, and four bytes suit floats, shorts and
        // bytes alike. A view of 6 bytes would be followed by two zeros; they belong to no view,
        // as the offset is taken after them.
        while (m_buffer.size() % 4 != 0)
            m_buffer.push_back('\0');
        m_views.push_back(Json::Object{
            {"buffer", 0}, {"byteOffset", static_cast<int>(m_buffer.size())}, {"byteLength", static_cast<int>(size)}});
        // The bytes go in after the view is recorded, because the view's offset is the buffer's
        // size before them.
        m_buffer.append(static_cast<const char*>(data), size);
        m_accessors.push_back(Json::Object{{"bufferView", static_cast<int>(m_views.size() - 1)},
                                           {"componentType", componentType},
                                           {"count", static_cast<int>(count)},
                                           {"type", type}});
        return static_cast<int>(m_accessors.size() - 1);
    }

    // Raw bytes rather than text: zeros are common in it, so its length must come from size().
    std::string m_buffer;
    Json::Array m_views, m_accessors;
};

/// A row of two texels, red then green as the camera sees them from the left.
Bitmap RedThenGreen() {
    Bitmap picture = Bitmap::OfSize(2, 1);
    picture.PixelAt(0, 0) = {255, 0, 0, 255};
    picture.PixelAt(1, 0) = {0, 255, 0, 255};
    return picture;
}

// With a single texel, filtering and wrapping cannot change the colour, so a test reads just what
// the map's channels do.
Bitmap Plain(Color32 color) {
    Bitmap picture = Bitmap::OfSize(1, 1);
    picture.PixelAt(0, 0) = color;
    return picture;
}

/// Models imported, packed into a bundle and drawn on 16 by 16 pixels: the camera at z = -10 looks along +z at x and
/// y from -1 to 1, under an even white light from all round, so that a lit surface shows its own colour.
class ModelPictures : public PixelTest {
protected:
    // The light is set through static members, not on an object of the scene. The view is two
    // units high, so each of the 16 pixels covers 0.125 units, which the expected rows and columns
    // below rest on.
    ModelPictures() : PixelTest(16) {
        Lighting::ambientMode = AmbientMode::Flat;
        Lighting::ambientColor = Color::White();
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 1;
    }

    /// Imports the model under a name of its own, and places its template.
    Ref<SceneObject> Place(const Gltf& model) {
        // Counted from 1 in each test, so the first model is "Model1". Tests that load assets by
        // name rely on the count: one more `Draw` before them shifts the number they must ask for.
        const std::string name = "Model" + std::to_string(++m_models);
        // A new folder for each model, so that the packing below finds this model's files and none
        // from an earlier call.
        TempFolder source;
        for (const ModelImport::OutputFile& file : ModelImport::Convert(AsBytes(model.Text()), name, {}, &warnings))
            source.Write(ToLower(name) + "/" + file.name, AsText(file.content));
        for (const PackedBundle& packed : PackContent(source.Path()))
            package.Write(packed.name, AsText(packed.file));
        // The bundle is kept in the list so that a test can load further assets from
        // `bundles.back()` after the placed object is gone.
        bundles.push_back(Await(Bundle::Open(package.Path() + "!assets/" + ToLower(name) + ".bundle")));
        return Instantiate(Await(bundles.back()->LoadAsset(name + ".prefab", TypeOf<SceneObject>())).As<SceneObject>());
    }

    /// The model's picture, with the model gone afterwards.
    Bitmap Draw(const Gltf& model) {
        // The object must be destroyed before the next model is drawn, or both would stand in the
        // same view and the later picture would show the two.
        const Ref<SceneObject> placed = Place(model);
        const Bitmap picture = DrawFrame();
        DestroyNow(placed);
        return picture;
    }

    /// One row of the picture's sketch, from the top.
    static std::string RowOf(const Bitmap& picture, int row) { return Split(Sketch(picture), " ").at(row); }

    // The sum runs from 0 for black to 765 for white. The default pixel is next to the middle,
    // well inside the square.
    static int Brightness(const Bitmap& picture, int x = 8, int y = 8) {
        const Color32 pixel = picture.PixelAt(x, y);
        return pixel.r + pixel.g + pixel.b;
    }

    // Runs frames until the request is done. A load that does not finish fails the test but still
    // returns the result, since a fatal assertion cannot be used in a function that returns a
    // value.
    template <class T>
    Ref<T> Await(const LoadRequest<T>& request) {
        EXPECT_TRUE(frames.RunUntil([&] { return request->isDone; }));
        return request->result;
    }

    // Gathers the warnings of every model placed in the test and is not cleared between them, so a
    // check for none must come before a model that is meant to warn.
    std::vector<std::string> warnings;
    std::vector<Ref<Bundle>> bundles;

private:
    int m_models = 0;
};

TEST_F(ModelPictures, EachTextureIsSampledAsItsSamplerSaysAndRepeatedWithoutOne) {
    struct Row {
        const char* sampler;
        const char* row;
    };
    // The square shows u from 0 to 2 over 16 pixels, so a texel is four pixels wide. Past u = 1,
    // at pixel 8, 10497 repeats and starts again with red, 33648 mirrors and starts with green,
    // and 33071 holds the edge texel, green to the end. 9728 takes the nearest texel, which keeps
    // the borders sharp.
    for (const Row& row : {
             Row{R"({"wrapS": 10497, "wrapT": 10497, "magFilter": 9728})", "rrrrggggrrrrgggg"},
             Row{R"({"wrapS": 33648, "wrapT": 10497, "magFilter": 9728})", "rrrrggggggggrrrr"},
             Row{R"({"wrapS": 33071, "wrapT": 10497, "magFilter": 9728})", "rrrrgggggggggggg"},
             // Filtered, and repeated: the middle of each copy shows its texel.
             Row{"", "??r?????r???????"},
         }) {
        SCOPED_TRACE(row.sampler);
        Gltf model;
        // An empty string stands for no sampler: a null value is passed and the texture is written
        // without one.
        const int texture = model.Texture(RedThenGreen(), *row.sampler ? Json::Parse(row.sampler) : Json());
        model.Quad({},
                   model.Material(Json::Object{
                       {"pbrMetallicRoughness",
                        Json::Object{{"baseColorTexture", Json::Object{{"index", texture}}}, {"metallicFactor", 0}}}}),
                   2);
        const std::string drawn = RowOf(Draw(model), 8);
        for (std::size_t x = 0; x < drawn.size(); ++x) {
            // Filtering blends the colours, so question marks are not compared. Pixel 8 is the one
            // that tells repeating from clamping: its u is 8.5 / 8 = 1.0625, which repeats to
            // 0.0625 on the red side, while clamping would give green.
            if (row.row[x] != '?') {
                EXPECT_EQ(drawn[x], row.row[x]) << drawn << " at " << x;
            }
        }
    }
}

TEST_F(ModelPictures, AMirroredNodeIsDrawnTurnedRoundAndNotCulled) {
    const auto picture = [&](const Json& node) {
        Gltf model;
        const int texture = model.Texture(RedThenGreen(), Json::Parse(R"({"magFilter": 9728})"));
        model.Quad(node,
                   model.Material(Json::Object{
                       {"pbrMetallicRoughness",
                        Json::Object{{"baseColorTexture", Json::Object{{"index", texture}}}, {"metallicFactor", 0}}}}));
        return RowOf(Draw(model), 8);
    };
    EXPECT_EQ(picture(Json::Object{}), "rrrrrrrrgggggggg");
    // Mirroring in x swaps the halves and also reverses the triangles' winding on the screen,
    // though the front still faces the camera. Unless the winding is allowed for, the square would
    // be culled and the row would be dots.
    EXPECT_EQ(picture(Json::Parse(R"({"scale": [-1, 1, 1]})")), "ggggggggrrrrrrrr");
    // A matrix keeps its reflection.
    EXPECT_EQ(picture(Json::Parse(R"({"matrix": [-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]})")),
              "ggggggggrrrrrrrr");
    // x and y stay as they are, so the winding on the screen does not change, but the transform
    // still has a negative determinant. Allowing for that makes this the back of the square, and
    // it is culled.
    EXPECT_EQ(picture(Json::Parse(R"({"matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1]})")),
              "................")
        << "a mirror in z turns its front away from the camera";
}

/// A skinned square whose one bone is the node `bone`, bound where it stands at the origin, on a node with the
/// members given.
int SkinnedQuad(Gltf& model, int bone, int material, Json::Object node = {}) {
    // Each of the four vertices names joint 0 four times and gives the first all the weight, so
    // the square follows the one bone rigidly.
    Json::Object primitive{
        {"attributes",
         Json::Object{{"POSITION", model.QuadPositions(0)},
                      {"TEXCOORD_0", model.QuadUvs(1)},
                      {"JOINTS_0", model.Bytes4(std::vector<std::uint8_t>(16, 0))},
                      {"WEIGHTS_0", model.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4")}}},
        {"indices", model.Indices({0, 1, 2, 0, 2, 3})},
        {"material", material}};
    // The inverse bind matrix is the identity, so the bone's transform applies to the vertices
    // directly: a bone at (0, 1, 0) lifts the square by one unit.
    model.skins.push_back(
        Json::Object{{"joints", Json::Array{bone}},
                     {"inverseBindMatrices", model.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "MAT4")}});
    node.push_back({"skin", static_cast<int>(model.skins.size() - 1)});
    return model.Node(node, model.Mesh(std::move(primitive)));
}

TEST_F(ModelPictures, ABoneOutsideTheScenesTreeButInTheFileMovesItsSkin) {
    Gltf model;
    const int material = model.Material(Json::Parse(R"({"pbrMetallicRoughness": {"metallicFactor": 0,
        "baseColorFactor": [1, 0, 0, 1]}})"));
    // The bone stands a unit up, out of the scene's nodes.
    const int bone = model.Node(Json::Parse(R"({"name": "Bone", "translation": [0, 1, 0]})"), -1, false);
    SkinnedQuad(model, bone, material);
    const Bitmap picture = Draw(model);
    // Lifted by one, the square spans y from 0 to 2 and fills the upper eight rows of the view.
    // Row 0 is therefore red and row 15 empty.
    EXPECT_EQ(RowOf(picture, 0), std::string(16, 'r'));
    EXPECT_EQ(RowOf(picture, 15), std::string(16, '.')) << "the square moved up with its bone";
}

TEST_F(ModelPictures, ASkinnedMeshIsTurnedRoundAsItsBonesMirrorItAndSoIsItsBakedPose) {
    // The skin's node places nothing: its vertices follow the bone, so only a mirror above the bone turns them.
    const struct {
        const char* bonesParent;
        const char* skinsNode;
        std::string row;
    } CASES[] = {
        {"{}", "{}", "rrrrrrrrgggggggg"},
        {R"({"scale": [-1, 1, 1]})", "{}", "ggggggggrrrrrrrr"},
        {"{}", R"({"scale": [-1, 1, 1]})", "rrrrrrrrgggggggg"},
        {R"({"scale": [-1, 1, 1]})", R"({"scale": [-1, 1, 1]})", "ggggggggrrrrrrrr"},
        {R"({"matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1]})", "{}", "................"},
    };
    // The third and fourth cases mirror the skin's own node and must match the first and second,
    // which shows that this node has no say in the facing.
    for (const auto& [bonesParent, skinsNode, row] : CASES) {
        SCOPED_TRACE(Format("bone under {0}, skin on {1}", bonesParent, skinsNode));
        Gltf model;
        const int texture = model.Texture(RedThenGreen(), Json::Parse(R"({"magFilter": 9728})"));
        const int material = model.Material(
            Json::Object{{"pbrMetallicRoughness", Json::Object{{"baseColorTexture", Json::Object{{"index", texture}}},
                                                               {"metallicFactor", 0}}}});
        // Kept out of the roots because the parent made below lists it as its child.
        const int bone = model.Node(Json::Parse(R"({"name": "Bone"})"), -1, false);
        Json::Object parent = Json::Parse(bonesParent).Members();
        parent.push_back({"children", Json::Array{bone}});
        model.Node(parent);
        SkinnedQuad(model, bone, material, Json::Parse(skinsNode).Members());
        const Ref<SceneObject> placed = Place(model);
        EXPECT_EQ(RowOf(DrawFrame(), 8), row);

        // The pose baked into a still mesh, drawn where the skin is, faces as the skin did.
        const auto skin = placed->GetComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_TRUE(skin);
        const auto baked = SceneObject::Create("Baked")->AddComponent<MeshRenderer>();
        baked->GetTransform()->SetParent(skin->GetTransform(), false);
        baked->mesh = MakeRef<Mesh>();
        skin->BakeMesh(baked->mesh);
        baked->SetMaterial(skin->SharedMaterial());
        // The skin has to be off before the second picture, or it would draw the expected row
        // itself and the check would pass without the baked mesh.
        skin->SetEnabled(false);
        EXPECT_EQ(RowOf(DrawFrame(), 8), row) << "baked";
        // The baked object is a child of the skin and goes with it, so the next case starts with
        // nothing but the camera.
        DestroyNow(placed);
    }
}

TEST_F(ModelPictures, AMeshWithBlendShapesAndNoSkinPlaysThemAndIsSeenWhereTheyTakeIt) {
    // A red square three units up, out of sight, and a shape that brings it down into the middle; the camera sees
    // the picture's column as it looks down from the top.
    const auto model = [](const char* meshWeights, const char* nodeWeights) {
        Gltf gltf;
        Json::Object primitive{
            {"attributes", Json::Object{{"POSITION", gltf.Floats({-1, 2, 0, -1, 4, 0, 1, 4, 0, 1, 2, 0}, "VEC3")}}},
            {"indices", gltf.Indices({0, 1, 2, 0, 2, 3})},
            {"targets", Json::Array{Json(Json::Object{
                            {"POSITION", gltf.Floats({0, -3, 0, 0, -3, 0, 0, -3, 0, 0, -3, 0}, "VEC3")}})}},
            {"material", gltf.Material(Json::Parse(
                             R"({"pbrMetallicRoughness": {"metallicFactor": 0, "baseColorFactor": [1, 0, 0, 1]}})"))}};
        // This is the model's first node, so its index is 0, the one the animation's channel
        // names.
        gltf.Node(Json::Parse(nodeWeights), gltf.Mesh(std::move(primitive)));
        // `Mesh` writes only the primitives, so the mesh's members are taken out, joined with the
        // weights and put back. For "{}" nothing is added and the mesh has no weights.
        Json::Object mesh = gltf.meshes.back().Members();
        const Json weights = Json::Parse(meshWeights);
        mesh.insert(mesh.end(), weights.Members().begin(), weights.Members().end());
        gltf.meshes.back() = std::move(mesh);
        // Over a second, the shape's weight falls from 1 to 0.
        gltf.top.push_back(
            {"animations", Json::Array{Json(Json::Object{
                               {"samplers", Json::Array{Json(Json::Object{{"input", gltf.Floats({0, 1}, "SCALAR")},
                                                                          {"output", gltf.Floats({1, 0}, "SCALAR")}})}},
                               {"channels", Json::Parse(R"([{"sampler": 0,
                                                   "target": {"node": 0, "path": "weights"}}])")}})}});
        return gltf;
    };
    const auto column = [](const Bitmap& picture) {
        // Takes the letter at x = 8 from each row, top to bottom, since the shape moves the square
        // up and down and a single row would not show how far.
        std::string column;
        for (const std::string& row : Split(Sketch(picture), " "))
            column += row.at(8);
        return column;
    };
    EXPECT_EQ(column(Draw(model("{}", "{}"))), std::string(16, '.')) << "at rest";
    EXPECT_EQ(column(Draw(model(R"({"weights": [1]})", "{}"))), std::string(16, 'r'));
    // At weight 0.5 the square comes down 1.5 and spans y from 0.5 to 2.5. The view ends at 1, so
    // 0.5 units show, which is 0.5 / 0.125 = 4 rows. The mesh's weight of 1 would fill the column.
    EXPECT_EQ(column(Draw(model(R"({"weights": [1]})", R"({"weights": [0.5]})"))), "rrrr............")
        << "the node's weights win over the mesh's";

    const Ref<SceneObject> placed = Place(model("{}", "{}"));
    const auto renderer = placed->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    // Blend shapes alone are enough to get a skinned renderer, and it must then work with no bones
    // at all.
    EXPECT_TRUE(renderer->bones.empty());
    // The renderer counts weights in hundredths: 100 here gives the same picture as a weight of 1
    // in the model.
    renderer->SetBlendShapeWeight(0, 100);
    EXPECT_EQ(column(DrawFrame()), std::string(16, 'r'));
    // Three models were drawn before this one was placed, hence the 4 in the name.
    const Ref<AnimationClip> clip =
        Await(bundles.back()->LoadAsset("Model4_Animation0.anim", TypeOf<AnimationClip>())).As<AnimationClip>();
    ASSERT_TRUE(clip);
    // Halfway between the keys 1 at 0 seconds and 0 at 1 second the weight is 0.5, so the same
    // four rows show as with the node's weight above. This also replaces the 100 set by hand.
    clip->SampleAnimation(*placed, 0.5f);
    EXPECT_EQ(column(DrawFrame()), "rrrr............") << "the clip plays the shape";
    clip->SampleAnimation(*placed, 1);
    EXPECT_EQ(column(DrawFrame()), std::string(16, '.'));
}

TEST_F(ModelPictures, AMaterialOnSkinnedAndStillMeshesIsMadeOnceForEach) {
    Gltf model;
    const int material = model.Material(Json::Parse(R"({"name": "Paint", "pbrMetallicRoughness": {
        "metallicFactor": 0, "baseColorFactor": [0, 0, 1, 1]}})"));
    const int bone = model.Node(Json::Parse(R"({"name": "Bone", "translation": [0, 1, 0]})"));
    SkinnedQuad(model, bone, material);
    model.Quad(Json::Parse(R"({"translation": [0, -1, 0]})"), material);
    // The bone lifts the skinned square to y from 0 to 2, and the still one is moved down to y
    // from -2 to 0. Row 0 thus shows the skinned mesh and row 15 the still one, both from the same
    // material.
    const Bitmap picture = Draw(model);
    EXPECT_EQ(RowOf(picture, 0), std::string(16, 'b'));
    EXPECT_EQ(RowOf(picture, 15), std::string(16, 'b'));
    // One material in the model gives two assets, told apart by the suffix, because the two kinds
    // of mesh are drawn with different shaders.
    const Ref<Material> still = Await(bundles.back()->LoadAsset("Model1_Paint.mat", TypeOf<Material>())).As<Material>();
    const Ref<Material> skinned =
        Await(bundles.back()->LoadAsset("Model1_Paint_Skinned.mat", TypeOf<Material>())).As<Material>();
    ASSERT_TRUE(still && skinned);
    EXPECT_EQ(still->GetShader()->Name(), "Standard");
    EXPECT_EQ(skinned->GetShader()->Name(), "Character/Skin");
}

/// The maps of a lit square: a one-texel picture for the metal and roughness (metal in blue, roughness in green) and
/// one for the occlusion; the occlusion may take the metal's picture.
struct Maps {
    // Without a value no texture is written, and the metal factor alone decides.
    std::optional<Color32> metal;
    std::optional<Color32> occlusion;
    // Needs `metal` to be set, as the occlusion then refers to that texture's index. It wins over
    // `occlusion`, which is not looked at.
    bool packed = false;
};

/// A lit white square, still or skinned, fully rough, with the metal factor and maps given.
Gltf LitSquare(bool skinned, float metal, const Maps& maps = {}) {
    Gltf model;
    Json::Object pbr{{"metallicFactor", metal}, {"roughnessFactor", 1}};
    Json::Object material;
    int metalTexture = -1;
    if (maps.metal) {
        metalTexture = model.Texture(Plain(*maps.metal));
        pbr.push_back({"metallicRoughnessTexture", Json::Object{{"index", metalTexture}}});
    }
    // When packed, both entries name the same texture index, which is how the importer can see
    // that it is one picture; otherwise the occlusion gets a texture of its own.
    if (maps.occlusion || maps.packed)
        material.push_back(
            {"occlusionTexture",
             Json::Object{{"index", maps.packed ? metalTexture : model.Texture(Plain(*maps.occlusion))}}});
    material.push_back({"pbrMetallicRoughness", std::move(pbr)});
    const int made = model.Material(std::move(material));
    // The bone is a plain node at the origin, so the skinned square covers the same pixels as the
    // still one and their brightness can be compared.
    if (skinned)
        SkinnedQuad(model, model.Node(Json::Object{}), made);
    else
        model.Quad({}, made);
    return model;
}

TEST_F(ModelPictures, MetalAndOcclusionComeFromTheirMapsAndFactorsOnStillAndSkinnedMeshes) {
    for (const bool skinned : {false, true}) {
        SCOPED_TRACE(skinned ? "skinned" : "still");
        // Each kind of mesh is measured against its own plain square, so the two shaders need not
        // give the same brightness.
        const int plain = Brightness(Draw(LitSquare(skinned, 0)));
        EXPECT_GT(plain, 600);
        EXPECT_LT(Brightness(Draw(LitSquare(skinned, 1))), plain * 3 / 4) << "a metal shows less of its own colour";
        // The factor multiplies the map: 1 times a blue of 0 is no metal, so the square must look
        // like the plain one. With blue at 255, below, the metal stays and the square darkens.
        EXPECT_NEAR(Brightness(Draw(LitSquare(skinned, 1, {.metal = Color32{255, 255, 0, 255}}))), plain, 30)
            << "no metal in blue";
        EXPECT_LT(Brightness(Draw(LitSquare(skinned, 1, {.metal = Color32{255, 255, 255, 255}}))), plain * 3 / 4);
        // Occlusion is in red, whatever green says.
        EXPECT_LT(Brightness(Draw(LitSquare(skinned, 0, {.occlusion = Color32{0, 255, 255, 255}}))), plain / 2);
        // Full red with green and blue at 0 must leave the square bright, so an importer that read
        // another channel would fail here or in the check before.
        EXPECT_NEAR(Brightness(Draw(LitSquare(skinned, 0, {.occlusion = Color32{255, 0, 0, 255}}))), plain, 30);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ModelPictures, OnASkinnedMeshOnePackedMapGivesOcclusionRoughnessAndMetal) {
    const int plain = Brightness(Draw(LitSquare(true, 0)));
    // The metal factor is 0 and the map's blue is 0, so the red of 0, read as occlusion, is what
    // can darken the square.
    EXPECT_LT(Brightness(Draw(LitSquare(true, 0, {.metal = Color32{0, 255, 0, 255}, .packed = true}))), plain / 2)
        << "occluded by the red of the packed map";
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // Two pictures: the metal and roughness one is kept, and the occlusion left out with a warning.
    EXPECT_NEAR(
        Brightness(Draw(LitSquare(true, 0, {.metal = Color32{255, 255, 0, 255}, .occlusion = Color32{0, 0, 0, 255}}))),
        plain, 30);
    // The occlusion picture was black, so a brightness close to plain shows that it was not
    // applied, and the warning says so to the user.
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("occlusion of the material")));
}

TEST(ModelImportCommand, ARefusedModelGivesItsReasonAndStatusOne) {
    struct Row {
        const char* top;
        const char* primitive;
        const char* reason;
    };
    TempFolder folder;
    for (const Row& row : {
             Row{"", R"("mode": 1)", "points or lines, which are not supported"},
             Row{R"("extensionsUsed": ["KHR_draco_mesh_compression"],
                    "extensionsRequired": ["KHR_draco_mesh_compression"])",
                 "", "requires the extension 'KHR_draco_mesh_compression'"},
             Row{R"("asset": {"version": "2.0", "minVersion": "2.1"})", "", "of glTF 2.1, and only 2.0 is read"},
         }) {
        SCOPED_TRACE(row.reason);
        Gltf model;
        model.Quad();
        std::string text = model.Text();
        // Inserts the text before the primitive's indices by replacing zero characters, giving for
        // instance "mode": 1, "indices": and so on. The search relies on the square being the
        // model's one primitive and on its having indices.
        if (*row.primitive)
            text.replace(text.find(R"("indices")"), 0, std::string(row.primitive) + ", ");
        if (*row.top) {
            const Json extra = Json::Parse(std::string("{") + row.top + "}");
            Json::Object members = Json::Parse(text).Members();
            for (const Json::Member& member : extra.Members()) {
                // A member of the same name is removed first, so that the "asset" of the last row
                // takes the place of the one `Text` wrote rather than standing beside it.
                std::erase_if(members, [&](const Json::Member& at) { return at.key == member.key; });
                members.push_back(member);
            }
            text = Json(std::move(members)).ToJson();
        }
        folder.Write("refused.gltf", text);
        // The command's standard error goes to the file `said`, which the shell empties on each
        // run, so a row does not see the message of the one before.
        const std::string command =
            Format("'{0}' import '{1}/refused.gltf' '{1}/out' 2>'{1}/said'", VELK_PACK, folder.Path());
        const int status = std::system(command.c_str());
        // The exit status has a meaning only if the process ended by itself, so this is settled
        // before it is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_THAT(folder.Read("said"), HasSubstr(row.reason));
        // Makes sure the model was refused for the rule being tested and not because the edits
        // above broke the JSON.
        EXPECT_THAT(folder.Read("said"), testing::Not(HasSubstr("not well formed")));
    }
}

}  // namespace
}  // namespace velk::test
