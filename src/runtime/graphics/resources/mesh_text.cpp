/*
 * Turns meshes into JSON text and back by way of plain structs of flat number arrays, which the
 * JSON mapper fills and writes by their registered fields. Reading checks the length of each array
 * against the vertex count before any is indexed, then gathers the numbers into vertices, bones
 * and blend shapes. Writing flattens them in the same order and leaves out colours, tangents and
 * second coordinates that hold only defaults. The importer at the end joins the decoding of JSON
 * to the building of a mesh asset.
 */
#include "runtime/graphics/resources/mesh_text.h"

#include "base/errors.h"
#include "base/json/json.h"
#include "base/reflection/describe.h"
#include "base/serialization/json_mapper.h"
#include "runtime/assets/import/importer.h"

namespace velk {
namespace {

// One frame of a blend shape, with three numbers a vertex in each list; the normal moves may be
// empty.
struct FrameSource {
    float weight = 100;
    std::vector<float> deltas;
    std::vector<float> normalDeltas;
};

struct BlendShapeSource {
    std::string name;
    std::vector<FrameSource> frames;
};

// The stored form of a mesh. Each vertex takes 3 positions, 3 normals, 4 colour channels, 2 of
// each set of texture coordinates, 4 tangent numbers and 4 bone indices and weights; each bind
// pose takes 16 numbers.
struct MeshSource {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<int> colors;
    std::vector<float> uvs;
    std::vector<float> tangents;
    std::vector<float> uvs2;
    std::vector<std::uint32_t> indices;
    std::vector<int> boneIndices;
    std::vector<float> boneWeights;
    std::vector<float> bindPoses;
    std::vector<BlendShapeSource> blendShapes;
};

VELK_REGISTER_TYPE(FrameSource, "MeshText.Frame")
    .Field("weight", &FrameSource::weight)
    .Field("deltas", &FrameSource::deltas)
    .Field("normalDeltas", &FrameSource::normalDeltas);
VELK_REGISTER_TYPE(BlendShapeSource, "MeshText.BlendShape")
    .Field("name", &BlendShapeSource::name)
    .Field("frames", &BlendShapeSource::frames);
VELK_REGISTER_TYPE(MeshSource, "MeshText")
    .Field("positions", &MeshSource::positions)
    .Field("normals", &MeshSource::normals)
    .Field("colors", &MeshSource::colors)
    .Field("uvs", &MeshSource::uvs)
    .Field("tangents", &MeshSource::tangents)
    .Field("uvs2", &MeshSource::uvs2)
    .Field("indices", &MeshSource::indices)
    .Field("boneIndices", &MeshSource::boneIndices)
    .Field("boneWeights", &MeshSource::boneWeights)
    .Field("bindPoses", &MeshSource::bindPoses)
    .Field("blendShapes", &MeshSource::blendShapes);

/// Throws unless `items` holds `each` numbers for every one of `count`, or is empty where that is allowed.
template <class T>
void CheckLength(const std::vector<T>& items, std::size_t count, std::size_t each, const char* name,
                 bool optional = true) {
    // For 4 vertices and 3 numbers each, only a length of 12 passes, or 0 where the list is
    // optional.
    if ((optional && items.empty()) || items.size() == count * each)
        return;
    throw FormatException(std::string("The mesh's \"") + name + "\" do not match its vertices.");
}

std::vector<Vector3> Triples(const std::vector<float>& numbers) {
    // A remainder after the last full three would be dropped, so callers check the length first.
    std::vector<Vector3> points(numbers.size() / 3);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {numbers[i * 3], numbers[i * 3 + 1], numbers[i * 3 + 2]};
    return points;
}

void AppendTriple(std::vector<float>& numbers, Vector3 point) {
    numbers.insert(numbers.end(), {point.x, point.y, point.z});
}

// Read checks the shape of the text, and SetData then checks indices, bones and frame order. The
// cast throws when the decoded value is not JSON.
void BuildMesh(std::any& decoded, Import& import) {
    import.Make<Mesh>()->SetData(MeshText::Read(std::any_cast<const Json&>(decoded)));
}

}  // namespace

MeshData MeshText::Read(const Json& json) {
    const auto source = JsonMapper().Read<MeshSource>(json);
    // The positions set the vertex count for every later check, so they are tested first.
    if (source.positions.size() % 3 != 0)
        throw FormatException("The mesh's \"positions\" are not in threes.");
    const std::size_t count = source.positions.size() / 3;
    CheckLength(source.normals, count, 3, "normals");
    CheckLength(source.colors, count, 4, "colors");
    CheckLength(source.uvs, count, 2, "uvs");
    CheckLength(source.tangents, count, 4, "tangents");
    CheckLength(source.uvs2, count, 2, "uvs2");
    CheckLength(source.boneIndices, count, 4, "boneIndices");
    // Weights may be missing only when the bone indices are missing too, as the loop below reads
    // both lists side by side.
    CheckLength(source.boneWeights, count, 4, "boneWeights", source.boneIndices.empty());
    if (source.bindPoses.size() % 16 != 0)
        throw FormatException("The mesh's \"bindPoses\" are not in sixteens.");

    MeshData data;
    data.indices = source.indices;
    // The normals come out empty when the text has none, which the loop tests before it indexes
    // them.
    const std::vector<Vector3> positions = Triples(source.positions), normals = Triples(source.normals);
    data.vertices.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        Vertex& vertex = data.vertices[v];
        vertex.position = positions[v];
        // Whatever the text leaves out keeps the default of Vertex: a normal facing -z, white, and
        // zeros for the rest.
        if (!normals.empty())
            vertex.normal = normals[v];
        if (!source.colors.empty())
            for (std::size_t c = 0; c < 4; ++c) {
                // Channels are read as int, so that 256 or -1 is refused here and not wrapped
                // round by the cast to a byte.
                const int channel = source.colors[v * 4 + c];
                if (channel < 0 || channel > 255)
                    throw FormatException("The mesh's \"colors\" are not bytes.");
                // Maps the place within the four numbers to a channel: for vertex 2, number 9 of
                // the list is c = 1, its green.
                constexpr std::uint8_t Color32::*CHANNELS[] = {&Color32::r, &Color32::g, &Color32::b, &Color32::a};
                vertex.color.*CHANNELS[c] = static_cast<std::uint8_t>(channel);
            }
        if (!source.uvs.empty())
            vertex.uv = {source.uvs[v * 2], source.uvs[v * 2 + 1]};
        if (!source.tangents.empty())
            vertex.tangent = {source.tangents[v * 4], source.tangents[v * 4 + 1], source.tangents[v * 4 + 2],
                              source.tangents[v * 4 + 3]};
        if (!source.uvs2.empty())
            vertex.uv2 = {source.uvs2[v * 2], source.uvs2[v * 2 + 1]};
    }
    if (!source.boneIndices.empty()) {
        data.skin.boneWeights.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            for (std::size_t i = 0; i < 4; ++i) {
                const int bone = source.boneIndices[v * 4 + i];
                // Checked before the cast to a byte, which would otherwise wrap large indices onto
                // other bones. Whether the bone has a bind pose is left to the check in SetData.
                if (bone < 0 || bone >= MeshSkin::MAX_BONES)
                    throw FormatException("A bone index of the mesh is out of range.");
                data.skin.boneWeights[v].bones[i] = static_cast<std::uint8_t>(bone);
                data.skin.boneWeights[v].weights[i] = source.boneWeights[v * 4 + i];
            }
    }
    for (std::size_t b = 0; b < source.bindPoses.size() / 16; ++b) {
        Matrix4& pose = data.skin.bindPoses.emplace_back();
        // The matrices are stored column by column: column 3 of the second pose starts at number
        // 16 + 12 = 28.
        for (int column = 0; column < 4; ++column)
            pose.columns[column] = {source.bindPoses[b * 16 + column * 4], source.bindPoses[b * 16 + column * 4 + 1],
                                    source.bindPoses[b * 16 + column * 4 + 2],
                                    source.bindPoses[b * 16 + column * 4 + 3]};
    }
    for (const BlendShapeSource& shape : source.blendShapes) {
        BlendShape& added = data.skin.blendShapes.emplace_back(BlendShape{shape.name, {}});
        for (const FrameSource& frame : shape.frames) {
            // Vertex moves are required in each frame, unlike normal moves. Both lengths are
            // checked before Triples cuts the lists into threes.
            CheckLength(frame.deltas, count, 3, "deltas", false);
            CheckLength(frame.normalDeltas, count, 3, "normalDeltas");
            added.frames.push_back({frame.weight, Triples(frame.deltas), Triples(frame.normalDeltas)});
        }
    }
    return data;
}

std::string MeshText::Write(const MeshData& data) {
    MeshSource source;
    source.indices = data.indices;
    // Colours are left out only if all vertices are white, the default that Read gives back. One
    // tinted vertex makes all of them written, as the list must cover every vertex.
    const bool white = std::ranges::all_of(data.vertices, [](const Vertex& v) {
        return v.color == Color32{255, 255, 255, 255};
    });
    // Tangents and a second set of coordinates are written only by meshes that have them.
    const bool tangents = std::ranges::any_of(data.vertices, [](const Vertex& v) { return v.tangent != Vector4(); });
    const bool uvs2 = std::ranges::any_of(data.vertices, [](const Vertex& v) { return v.uv2 != Vector2(); });
    for (const Vertex& vertex : data.vertices) {
        AppendTriple(source.positions, vertex.position);
        AppendTriple(source.normals, vertex.normal);
        source.uvs.insert(source.uvs.end(), {vertex.uv.x, vertex.uv.y});
        if (tangents)
            source.tangents.insert(source.tangents.end(),
                                   {vertex.tangent.x, vertex.tangent.y, vertex.tangent.z, vertex.tangent.w});
        if (uvs2)
            source.uvs2.insert(source.uvs2.end(), {vertex.uv2.x, vertex.uv2.y});
        if (!white)
            source.colors.insert(source.colors.end(), {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a});
    }
    // Adds four entries to both lists for each vertex, unused ones included, so the lengths match
    // what Read asks for.
    for (const BoneWeight& weight : data.skin.boneWeights)
        for (int i = 0; i < 4; ++i) {
            source.boneIndices.push_back(weight.bones[i]);
            source.boneWeights.push_back(weight.weights[i]);
        }
    // Columns follow one another with x, y, z, w in each, the order in which Read fills them.
    for (const Matrix4& pose : data.skin.bindPoses)
        for (const Vector4& column : pose.columns)
            source.bindPoses.insert(source.bindPoses.end(), {column.x, column.y, column.z, column.w});
    for (const BlendShape& shape : data.skin.blendShapes) {
        BlendShapeSource& written = source.blendShapes.emplace_back(BlendShapeSource{shape.name, {}});
        for (const BlendShapeFrame& frame : shape.frames) {
            // The normal moves start empty and stay so when the frame has none, which Read
            // accepts.
            FrameSource& added = written.frames.emplace_back(FrameSource{frame.weight, {}});
            for (const Vector3 delta : frame.deltaVertices)
                AppendTriple(added.deltas, delta);
            for (const Vector3 delta : frame.deltaNormals)
                AppendTriple(added.normalDeltas, delta);
        }
    }
    return JsonMapper().Write(source).ToJson();
}

// The decoder runs first, and its result reaches BuildMesh as the std::any that is cast back to
// JSON there.
const Importer MESH_IMPORTER{DecodeJson, BuildMesh};

}  // namespace velk
