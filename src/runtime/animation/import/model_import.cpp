/*
 * Converts a glTF model, as text or binary, into the engine's own files: images, materials,
 * meshes, animation clips and one template that ties them together. `Convert` loads the model with
 * tinygltf, whose file access goes through the caller's function, checks its version and
 * extensions, and hands it to a `Converter`. That runs its stages in a fixed order, because later
 * ones use the file names and node paths that earlier ones record. Geometry is mirrored across x
 * on the way. A model found malformed ends the conversion with a `FormatException`.
 */
#include "runtime/animation/import/model_import.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "base/errors.h"
#include "base/io/path.h"
#include "base/json/json.h"
#include "base/math/quaternion.h"
#include "base/math/scalar.h"
#include "base/serialization/json_mapper.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/graphics/resources/mesh_text.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

using Model = tinygltf::Model;

// Marked as not returning, so that a lambda or a switch may end in it without a value, as the
// `default` case in `SamplerOf` does.
[[noreturn]] void Fail(const std::string& message) {
    throw FormatException("The model is not well formed: " + message);
}

/// Letters, digits, '_' and '-'; anything else becomes '_'.
std::string SafeName(std::string_view name, std::string_view fallback) {
    std::string safe(name.empty() ? fallback : name);
    // Works byte by byte, so a character of several bytes becomes several underscores. Since '/'
    // and '.' are replaced too, a '/' in a node's path can only separate nodes, and a '.' in a
    // file name can only start its ending.
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    return safe;
}

/// Names that stay apart: a repeated one gets "_2", "_3"... before its ending, so that it keeps its kind.
class UniqueNames {
public:
    std::string Take(const std::string& wanted) {
        const std::size_t dot = wanted.rfind('.');
        const std::string stem = dot == wanted.npos ? wanted : wanted.substr(0, dot);
        const std::string ending = dot == wanted.npos ? "" : wanted.substr(dot);
        std::string name = wanted;
        // The insertion is the test: it fails while the name is taken, and the first that succeeds
        // is recorded at once. Taking "Rock.mesh" three times gives "Rock.mesh", "Rock_2.mesh" and
        // "Rock_3.mesh"; had the model already used "Rock_2.mesh", the second would get
        // "Rock_3.mesh".
        for (int n = 2; !m_taken.insert(name).second; ++n)
            name = stem + '_' + std::to_string(n) + ending;
        return name;
    }

private:
    std::set<std::string> m_taken;
};

/// The elements of an accessor as floats, each of `width` components, checked against its buffer.
std::vector<float> ReadFloats(const Model& model, int index, int width) {
    // Callers may pass -1 for something missing and rely on this test to refuse it, as `MeshOf`
    // does when a primitive has joints but no weights.
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        Fail("an accessor index is out of range");
    const tinygltf::Accessor& accessor = model.accessors[index];
    if (accessor.sparse.isSparse)
        Fail(Format("the accessor {0} is sparse, which is not read", index));
    if (tinygltf::GetNumComponentsInType(accessor.type) != width)
        Fail(Format("the accessor {0} has not {1} components", index, width));
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        Fail(Format("the accessor {0} has no buffer view", index));
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        Fail(Format("the buffer view {0} has no buffer", accessor.bufferView));
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;

    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0)
        Fail(Format("the accessor {0} has an unknown component type", index));
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * width;
    // A stride of zero means that the elements are tightly packed. Otherwise the view interleaves
    // several attributes, and the stride is the distance from one element to the next.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    const std::size_t count = accessor.count;
    // Compared by subtraction, since adding an offset and a length taken from the model could wrap
    // around and seem to fit.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        Fail(Format("the buffer view {0} runs past its buffer", accessor.bufferView));
    // The division bounds `count` before the last line multiplies by it, so that the product
    // cannot wrap. With a view of 40 bytes, elements of 12 and a stride of 12, (40 - 12) / 12 is
    // 2, so three elements pass and a fourth fails. The `min` keeps the subtraction from going
    // below zero when not even one element fits; the last line then refuses that case. An empty
    // accessor skips the test, because `count - 1` would wrap.
    if (count > 0 && (stride < elementSize || accessor.byteOffset > view.byteLength ||
                      (count - 1) > (view.byteLength - accessor.byteOffset -
                                     std::min(view.byteLength - accessor.byteOffset, elementSize)) /
                                        stride ||
                      accessor.byteOffset + (count - 1) * stride + elementSize > view.byteLength))
        Fail(Format("the accessor {0} runs past its buffer view", index));

    // Cannot ask for more floats than the view has bytes, because the bounds above hold and a
    // component takes at least one byte.
    std::vector<float> values(count * width);
    const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < width; ++c) {
            const unsigned char* at = base + i * stride + static_cast<std::size_t>(c) * componentSize;
            float value = 0;
            switch (accessor.componentType) {
                // Copied rather than read through a cast pointer, because the data is a plain byte
                // array with no promise of alignment for wider types.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, at, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = accessor.normalized ? *at / 255.0f : *at; break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // Signed normalised values have one step more below zero than above: -128 /
                    // 127 is about -1.008, which the `max` brings back to -1. The 16-bit case
                    // below does the same.
                    value = accessor.normalized ? std::max(static_cast<std::int8_t>(*at) / 127.0f, -1.0f)
                                                : static_cast<std::int8_t>(*at);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    // Both 16-bit types are fetched as raw bits; the signed one is reinterpreted
                    // afterwards, so that one copy serves both.
                    std::uint16_t bits;
                    std::memcpy(&bits, at, 2);
                    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_SHORT)
                        value = accessor.normalized ? std::max(static_cast<std::int16_t>(bits) / 32767.0f, -1.0f)
                                                    : static_cast<std::int16_t>(bits);
                    else
                        value = accessor.normalized ? bits / 65535.0f : bits;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t bits;
                    std::memcpy(&bits, at, 4);
                    value = static_cast<float>(bits);
                    break;
                }
                // Reached by component types that have a known size but no case here, such as
                // double, which pass the size test further up.
                default: Fail(Format("the accessor {0} has an unknown component type", index));
            }
            values[i * width + c] = value;
        }
    return values;
}

/// The triangles of a list, a strip or a fan, turned so that they face the same way once space is mirrored.
std::vector<std::uint32_t> ReadIndices(const Model& model, int index, std::size_t vertexCount, int mode) {
    std::vector<std::uint32_t> points;
    // A primitive without indices uses its vertices in the order they are stored, so the list 0,
    // 1, 2 and so on stands in for them.
    if (index < 0) {
        points.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i)
            points[i] = static_cast<std::uint32_t>(i);
    } else {
        for (const float value : ReadFloats(model, index, 1)) {
            // The negated comparison refuses NaN along with negative values, so the cast below
            // gets a number that lies within the vertices.
            if (!(value >= 0) || value >= static_cast<float>(vertexCount))
                Fail("a triangle names a vertex that the mesh lacks");
            points.push_back(static_cast<std::uint32_t>(value));
        }
    }
    std::vector<std::uint32_t> indices;
    // For points 0, 1, 2, 3 the loop makes (0, 1, 2) at i = 2 and (2, 1, 3) at i = 3, so that both
    // face the same way. Fewer than three points make no triangle.
    if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
        // Every other triangle of a strip runs the other way round.
        for (std::size_t i = 2; i < points.size(); ++i)
            indices.insert(indices.end(), {points[i - 2 + (i % 2)], points[i - 1 - (i % 2)], points[i]});
    } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        for (std::size_t i = 2; i < points.size(); ++i)
            indices.insert(indices.end(), {points[0], points[i - 1], points[i]});
    } else {
        // Strips and fans yield whole triangles by construction, so a list is the one form that
        // can have points left over. The swap below reads three at a time and depends on this.
        if (points.size() % 3 != 0)
            Fail("a mesh's indices are not whole triangles");
        indices = std::move(points);
    }
    // Mirroring one axis turns each triangle inside out. Exchanging two corners turns it back: (0,
    // 1, 2) becomes (0, 2, 1). It must happen once, for lists, strips and fans alike.
    for (std::size_t i = 0; i < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    return indices;
}

/// From the model's right-handed space to ours: x is mirrored.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

// A turn's axis behaves differently from a direction under a mirror: its x stays and its y and z
// change sign. A turn of 90 degrees about y becomes one of -90 degrees, while a turn about x is
// unchanged. `AddChannel` repeats these signs for animated rotations, and the two must agree.
Quaternion Mirror(Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}

// Equals mirroring before and after the matrix. An entry in both the first row and the first
// column is negated twice and so keeps its value; one in just one of them changes sign, which
// includes the x of the translation.
Matrix4 Mirror(const Matrix4& m) {
    Matrix4 mirrored = m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if ((row == 0) != (column == 0))
                mirrored(row, column) = -m(row, column);
    return mirrored;
}

// A node's place relative to its parent, already in the mirrored space.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

// Takes a node's place either from its matrix or from its separate translation, rotation and
// scale. A full matrix wins and the others are then not looked at; without one, a part that is
// absent keeps its default.
Placement PlacementOf(const tinygltf::Node& node) {
    Placement placement;
    if (node.matrix.size() == 16) {
        Matrix4 m;
        for (int column = 0; column < 4; ++column)
            m.columns[column] = {
                static_cast<float>(node.matrix[column * 4]), static_cast<float>(node.matrix[column * 4 + 1]),
                static_cast<float>(node.matrix[column * 4 + 2]), static_cast<float>(node.matrix[column * 4 + 3])};
        // Mirrored before it is taken apart, so that position, scale and rotation come out in the
        // new space and need no further mirroring.
        m = Mirror(m);
        placement.position = m.Translation();
        // The length of each column is the scale along that axis. Lengths are never negative, so a
        // reflection has to be found separately below.
        placement.scale = {m.columns[0].Xyz().Magnitude(), m.columns[1].Xyz().Magnitude(),
                           m.columns[2].Xyz().Magnitude()};
        // A matrix that mirrors keeps its reflection as a negative scale across, the rest being a turn.
        if (Vector3::Dot(Vector3::Cross(m.columns[1].Xyz(), m.columns[2].Xyz()), m.columns[0].Xyz()) < 0)
            placement.scale.x = -placement.scale.x;
        // Built from the z and y columns alone, so the sign of the x column does not disturb it.
        // Columns (-2, 0, 0), (0, 1, 0), (0, 0, 1) give lengths 2, 1, 1 and a negative
        // determinant, hence a scale of (-2, 1, 1) and no turn.
        placement.rotation = Quaternion::LookRotation(m.columns[2].Xyz(), m.columns[1].Xyz());
        return placement;
    }
    if (node.translation.size() == 3)
        placement.position =
            Mirror(Vector3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                           static_cast<float>(node.translation[2])));
    // Normalised first, as a quaternion stored with rounded numbers is seldom of length one
    // exactly.
    if (node.rotation.size() == 4)
        placement.rotation =
            Mirror(Quaternion{static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                              static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])}
                       .Normalized());
    // Not mirrored: a scale along an axis is the same seen from either side, the two sign changes
    // cancelling as they do on the diagonal of a matrix.
    if (node.scale.size() == 3)
        placement.scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                           static_cast<float>(node.scale[2])};
    return placement;
}

Json Numbers(std::initializer_list<float> values) {
    Json::Array array;
    for (const float value : values)
        array.emplace_back(value);
    return array;
}

/// A text member of a model's extras; none when it is missing, and a fault when it is of another kind.
std::optional<std::string> ExtraText(const tinygltf::Value& extras, const std::string& key) {
    if (!extras.IsObject() || !extras.Has(key))
        return std::nullopt;
    const tinygltf::Value& value = extras.Get(key);
    if (!value.IsString())
        Fail("the extra '" + key + "' is not a text");
    return value.Get<std::string>();
}

/// A scene's extras may name the controller of an animator on the template's root.
std::optional<std::string> AnimatorController(const tinygltf::Value& extras) {
    return ExtraText(extras, "animator");
}

/// An animation's extras may list events: objects of a time, a function name and its parameters.
std::vector<AnimationEvent> Events(const tinygltf::Value& extras) {
    // Events are optional, so extras without them give an empty list. Once the member is there,
    // anything malformed in it is an error rather than being skipped.
    if (!extras.IsObject() || !extras.Has("events"))
        return {};
    const tinygltf::Value& list = extras.Get("events");
    if (!list.IsArray())
        Fail("an animation's events are not a list");
    std::vector<AnimationEvent> events;
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tinygltf::Value& item = list.Get(static_cast<int>(i));
        // Tells a missing member from a bad one: missing gives nothing, so that the caller picks a
        // default or refuses, while a member of the wrong kind fails at once.
        const auto number = [&](const std::string& key) -> std::optional<double> {
            if (!item.IsObject() || !item.Has(key))
                return std::nullopt;
            const tinygltf::Value& value = item.Get(key);
            if (!value.IsNumber() && !value.IsInt())
                Fail("an animation event's " + key + " is not a number");
            // The reader keeps whole numbers and fractions as different kinds, so a time written
            // as 1 and one written as 1.5 are fetched by different types.
            const double read = value.IsInt() ? value.Get<int>() : value.Get<double>();
            if (!std::isfinite(read))
                Fail("an animation event's " + key + " is not a number");
            return read;
        };
        AnimationEvent event;
        const std::optional<double> time = number("time");
        const std::optional<std::string> function = ExtraText(item, "functionName");
        // Time and function name are required, and the other parameters fall back to an empty text
        // or zero. An item that is not an object ends here too, as both lookups find nothing in
        // it.
        if (!time || *time < 0 || !function || function->empty())
            Fail("an animation event lacks its time or its function");
        event.time = static_cast<float>(*time);
        event.functionName = *function;
        event.stringParameter = ExtraText(item, "stringParameter").value_or("");
        event.intParameter = Math::ToInt<int>(number("intParameter").value_or(0));
        event.floatParameter = static_cast<float>(number("floatParameter").value_or(0));
        events.push_back(std::move(event));
    }
    return events;
}

/// A colour channel from the format's linear values to the renderer's, which are those of sRGB.
float FromLinear(double linear) {
    // Values outside 0 to 1 are clamped, so brightness above 1 is lost. The curve is straight near
    // black and a power above: 0.002 becomes about 0.026, and 0.5 becomes about 0.735.
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

/// A true-or-false member of a model's extras; false when it is missing.
bool ExtraFlag(const tinygltf::Value& extras, const std::string& key) {
    if (!extras.IsObject() || !extras.Has(key))
        return false;
    const tinygltf::Value& value = extras.Get(key);
    if (!value.IsBool())
        Fail("the extra '" + key + "' is not true or false");
    return value.Get<bool>();
}

Bytes ToContent(const Json& json) {
    return ToBytes(json.ToJson());
}

/// The whole conversion of one model.
class Converter {
public:
    Converter(const Model& model, std::string_view modelName, const ModelImport::ReadFile* readFile,
              std::vector<std::string>* warnings)
        : m_model(model), m_name(SafeName(modelName, "Model")), m_readFile(readFile), m_warnings(warnings) {
        // `WriteTemplate` puts the template into the output without going through `Add`, so its
        // name is set aside here.
        m_files.Take(m_name + ".prefab");
    }

    // The order matters. `CheckNodes` proves the hierarchy a tree, on which the later recursion
    // depends, and records the parents. Materials need the image names, the template needs the
    // material names, and animations need the paths and mesh objects that the template records.
    // The output is moved out at the end, so a converter serves for one run.
    std::vector<ModelImport::OutputFile> Run() {
        CheckNodes();
        WriteImages();
        WriteMaterials();
        WriteTemplate();
        WriteAnimations();
        return std::move(m_output);
    }

private:
    void CheckNodes() {
        // A node may have one parent only, and no cycle, so that the hierarchy is a tree.
        std::vector<int> parents(m_model.nodes.size(), -1);
        for (std::size_t i = 0; i < m_model.nodes.size(); ++i)
            for (const int child : m_model.nodes[i].children) {
                // The range is tested before `child` is used as an index into `parents`.
                if (child < 0 || child >= static_cast<int>(m_model.nodes.size()))
                    Fail("a node's child is out of range");
                // Also catches a child listed twice by the same node, and a node that lists
                // itself.
                if (parents[child] >= 0 || child == static_cast<int>(i))
                    Fail("a node has more than one parent");
                parents[child] = static_cast<int>(i);
            }
        // One parent each does not rule out a ring, such as two nodes that are each other's child.
        // Walking up from a node can pass at most as many nodes as there are; in that ring of two,
        // the third step exceeds the count and fails.
        for (std::size_t i = 0; i < parents.size(); ++i) {
            std::size_t steps = 0;
            for (int at = static_cast<int>(i); at >= 0; at = parents[at])
                if (++steps > parents.size())
                    Fail("the nodes form a cycle");
        }
        m_parents = std::move(parents);
    }

    // The name returned may differ from the one wanted, because a repeated name gets a number.
    // Whatever refers to the file must use the returned one.
    std::string Add(const std::string& wanted, Bytes content) {
        std::string name = m_files.Take(wanted);
        m_output.push_back({name, std::move(content)});
        return name;
    }

    void WriteImages() {
        for (std::size_t i = 0; i < m_model.images.size(); ++i) {
            const tinygltf::Image& image = m_model.images[i];
            const std::vector<unsigned char>& bytes = image.image;
            // The kind is told from the first bytes of the content, not from the image's name or
            // declared type. This works because `KeepImageBytes` leaves the stored bytes
            // undecoded.
            const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0;
            const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
            if (!png && !jpeg) {
                Warn(bytes.empty() ? Format("The image '{0}' is missing; its textures are left out.",
                                            image.uri.empty() ? std::to_string(i) : image.uri)
                                   : Format("The image {0} is neither PNG nor JPEG; its textures are left out.", i));
                // An empty name keeps `m_images` in step with the model's images, which textures
                // refer to by index. `ImageOf` hands the empty name on, and the material then
                // leaves the texture out with a warning.
                m_images.emplace_back();
                continue;
            }
            m_images.push_back(
                Add(m_name + '_' + SafeName(image.name, "Image" + std::to_string(i)) + (png ? ".png" : ".jpg"),
                    Bytes(bytes.begin(), bytes.end())));
        }
    }

    /// Whether each material is drawn on a skinned mesh, or on a still one, somewhere in the model.
    std::vector<bool> MaterialsUsed(bool skinned) const {
        std::vector<bool> used(m_model.materials.size());
        // Looks at the nodes of the whole model, including those outside the scene. Indices out of
        // range are passed over here; `AddMesh` refuses them for the meshes that it writes.
        for (const tinygltf::Node& node : m_model.nodes)
            if ((node.skin >= 0) == skinned && node.mesh >= 0 && node.mesh < static_cast<int>(m_model.meshes.size()))
                for (const tinygltf::Primitive& primitive : m_model.meshes[node.mesh].primitives)
                    if (primitive.material >= 0 && primitive.material < static_cast<int>(used.size()))
                        used[primitive.material] = true;
        return used;
    }

    /// The image file of a texture; empty when the texture or its image is missing.
    std::string ImageOf(int texture) const {
        if (texture < 0 || texture >= static_cast<int>(m_model.textures.size()))
            return {};
        const int source = m_model.textures[texture].source;
        return source >= 0 && source < static_cast<int>(m_images.size()) ? m_images[source] : std::string();
    }

    /// A material drawn on skinned meshes only is made for them; one drawn on both kinds is made once for each, the
    /// skinned one as "NAME_Skinned".
    void WriteMaterials() {
        const std::vector<bool> skinned = MaterialsUsed(true), still = MaterialsUsed(false);
        for (std::size_t i = 0; i < m_model.materials.size(); ++i) {
            const std::string name = SafeName(m_model.materials[i].name, "Material" + std::to_string(i));
            const bool both = skinned[i] && still[i];
            // A material used on still meshes gives {NAME, ""}, one on skinned meshes {"", NAME},
            // and one on both {NAME, NAME_Skinned}. A material that no mesh uses is written as a
            // still one. The pair is filled from left to right, so the still file is made first.
            m_materials.push_back(
                {skinned[i] && !both ? "" : AddMaterial(m_model.materials[i], false, name),
                 skinned[i] ? AddMaterial(m_model.materials[i], true, both ? name + "_Skinned" : name) : ""});
        }
    }

    const std::string& MaterialOf(int index, bool skinned) const {
        // The half asked for is filled as long as `MaterialsUsed` and `AddMesh` agree on what
        // counts as skinned, which for both is a node that names a skin.
        const auto& [still, skin] = m_materials.at(static_cast<std::size_t>(index));
        return skinned ? skin : still;
    }

    /// The format's default material, for primitives that name none; made once, when one asks.
    const std::string& DefaultMaterial(bool skinned) {
        // The first lookup creates an empty entry, and the empty text marks a material not yet
        // made. The still and the skinned kind are kept apart.
        std::string& made = m_defaultMaterials[skinned];
        if (made.empty())
            made = AddMaterial(tinygltf::Material(), skinned, skinned ? "DefaultSkinned" : "Default");
        return made;
    }

    /// How a texture is sampled, as the format says: its sampler's filter and wraps, and without one, repeated both
    /// ways and filtered.
    Json SamplerOf(int texture) const {
        TextureSampler sampler;
        // The texture index was already proved good: `AddMaterial` asks for a sampler only after
        // `ImageOf` found an image for the same index.
        const int index = m_model.textures.at(static_cast<std::size_t>(texture)).sampler;
        if (index >= static_cast<int>(m_model.samplers.size()))
            Fail("a texture's sampler is out of range");
        if (index >= 0) {
            const tinygltf::Sampler& read = m_model.samplers[index];
            const auto wrap = [](int mode) {
                switch (mode) {
                    case TINYGLTF_TEXTURE_WRAP_REPEAT: return WrapMode::Repeat;
                    case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT: return WrapMode::MirroredRepeat;
                    case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE: return WrapMode::Clamp;
                    default: Fail("a sampler's wrap is unknown");
                }
            };
            sampler.wrapU = wrap(read.wrapS);
            sampler.wrapV = wrap(read.wrapT);
            // The magnification filter where there is one, else how the finest level is read when minified.
            const int filter = read.magFilter >= 0 ? read.magFilter : read.minFilter;
            // Only these three filters read the nearest texel within a level. With neither filter
            // given, the value is -1, none of them matches, and the default filtering stays.
            if (filter == TINYGLTF_TEXTURE_FILTER_NEAREST || filter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST ||
                filter == TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR)
                sampler.filterMode = FilterMode::Point;
        }
        return JsonMapper().Write(sampler);
    }

    /// A lit material: "Character/Skin" on skinned meshes, "Standard" on the rest, and "Standard/Transparent" for
    /// blending. The format's colours are linear; the renderer's are not.
    std::string AddMaterial(const tinygltf::Material& material, bool skinned, const std::string& name) {
        const tinygltf::PbrMetallicRoughness& pbr = material.pbrMetallicRoughness;
        const bool blends = material.alphaMode == "BLEND";
        // A blended material uses the transparent shader even on a skinned mesh, so the character
        // shader's rule of a single map does not apply to it.
        const bool character = skinned && !blends;
        Json::Object colors, vectors, floats, textures, samplers;
        Json::Array keywords;
        const std::vector<double>& base = pbr.baseColorFactor;
        // The fourth number is opacity, not light, and is passed on without the colour conversion.
        if (base.size() == 4)
            colors.push_back({"_Color", Numbers({FromLinear(base[0]), FromLinear(base[1]), FromLinear(base[2]),
                                                 static_cast<float>(base[3])})});
        floats.push_back({"_Metallic", static_cast<float>(pbr.metallicFactor)});
        // The format stores roughness and the renderer smoothness, each the complement of the
        // other: a roughness of 0.3 becomes 0.7.
        floats.push_back({"_Glossiness", static_cast<float>(1 - pbr.roughnessFactor)});
        // The set of texture coordinates of the main texture, the normal map, the occlusion and the emission.
        std::array<float, 4> uvSets{};
        // Fills one texture slot and tells whether it did, so that the caller adds keywords and
        // related values only for a slot that has an image. `set` is raised to 1 for the second
        // texture coordinates; a higher set is reported and the first used instead.
        const auto texture = [&](const char* slot, int index, int uvSet, float& set, const std::string& what) {
            if (index < 0)
                return false;
            const std::string image = ImageOf(index);
            if (image.empty()) {
                Warn(Format("The {0} of the material '{1}' has no image, and is left out.", what, name));
                return false;
            }
            textures.push_back({slot, image});
            samplers.push_back({slot, SamplerOf(index)});
            if (uvSet == 1)
                set = 1;
            else if (uvSet != 0)
                Warn(Format("The {0} of the material '{1}' takes texture coordinates {2}; the first are used.", what,
                            name, uvSet));
            return true;
        };
        texture("_MainTex", pbr.baseColorTexture.index, pbr.baseColorTexture.texCoord, uvSets[0], "base colour");
        if (texture("_BumpMap", material.normalTexture.index, material.normalTexture.texCoord, uvSets[1],
                    "normal map")) {
            keywords.emplace_back("_NORMALMAP");
            floats.push_back({"_BumpScale", static_cast<float>(material.normalTexture.scale)});
        }
        AddMetalAndOcclusion(material, character, name, texture, uvSets, floats, keywords);
        const std::vector<double>& glow = material.emissiveFactor;
        // The format multiplies the emission map by this factor, so a black factor means no
        // emission, and its map is left out as well.
        const bool glows = glow.size() == 3 && (glow[0] > 0 || glow[1] > 0 || glow[2] > 0);
        if (glows) {
            keywords.emplace_back("_EMISSION");
            colors.push_back(
                {"_EmissionColor", Numbers({FromLinear(glow[0]), FromLinear(glow[1]), FromLinear(glow[2]), 1})});
            texture("_EmissionMap", material.emissiveTexture.index, material.emissiveTexture.texCoord, uvSets[3],
                    "emission");
        }
        if (material.alphaMode == "MASK") {
            keywords.emplace_back("_ALPHATEST_ON");
            floats.push_back({"_Cutoff", static_cast<float>(material.alphaCutoff)});
        }
        // Written only when some texture uses the second coordinates. The four places stand in the
        // order of `uvSets`, so a normal map alone on the second set gives 0, 1, 0, 0.
        if (std::ranges::any_of(uvSets, [](float set) { return set != 0; }))
            vectors.push_back({"_UVSets", Numbers({uvSets[0], uvSets[1], uvSets[2], uvSets[3]})});
        if (ExtraFlag(material.extras, "face"))
            keywords.emplace_back("_MAKEUP_ON");

        // Blending is asked first and so wins over skin.
        const char* shader = blends ? "Standard/Transparent" : skinned ? "Character/Skin" : "Standard";
        Json::Object json{{"shader", shader}, {"colors", colors}, {"floats", floats}, {"textures", textures}};
        if (!samplers.empty())
            json.push_back({"samplers", samplers});
        if (!vectors.empty())
            json.push_back({"vectors", vectors});
        if (!keywords.empty())
            json.push_back({"keywords", keywords});
        if (material.doubleSided)
            json.push_back({"twoSided", true});
        const std::string file = m_name + '_' + name + ".mat";
        // A file of the same name beside the model is taken whole in place of the generated
        // material; nothing of the two is merged.
        return Add(file, Override(file).value_or(ToContent(json)));
    }

    /// The metal and roughness map (metal in blue, roughness in green) under "_METALLIC_ROUGHNESS", and the occlusion
    /// map (in red). The character shader reads all three from one map, in the occlusion's place, so that it keeps
    /// within its samplers: a model that gives it two maps keeps the metal and roughness one.
    template <class AddTexture>
    void AddMetalAndOcclusion(const tinygltf::Material& material, bool character, const std::string& name,
                              const AddTexture& texture, std::array<float, 4>& uvSets, Json::Object& floats,
                              Json::Array& keywords) {
        const tinygltf::TextureInfo& metal = material.pbrMetallicRoughness.metallicRoughnessTexture;
        const tinygltf::OcclusionTextureInfo& occlusion = material.occlusionTexture;
        const float strength = static_cast<float>(occlusion.strength);
        if (!character) {
            // The metal map's set goes into a value of its own here, because the third place of
            // `uvSets` belongs to the occlusion map, which may use a different set.
            float set = 0;
            if (texture("_MetallicGlossMap", metal.index, metal.texCoord, set, "metal and roughness")) {
                keywords.emplace_back("_METALLIC_ROUGHNESS");
                if (set != 0)
                    floats.push_back({"_MetallicGlossUVSet", set});
            }
            if (texture("_OcclusionMap", occlusion.index, occlusion.texCoord, uvSets[2], "occlusion"))
                floats.push_back({"_OcclusionStrength", strength});
            return;
        }
        // If the metal map has no image, this fails and the occlusion map gets its turn below.
        // Both write to the third place of `uvSets`, which is sound since only one of them is
        // filled.
        if (metal.index >= 0 &&
            texture("_MetallicGlossMap", metal.index, metal.texCoord, uvSets[2], "metal and roughness")) {
            keywords.emplace_back("_METALLIC_ROUGHNESS");
            // Compares image files rather than texture indices, so two textures that share one
            // picture count as one map, provided that they also use the same coordinates.
            const bool packed = occlusion.index >= 0 && ImageOf(occlusion.index) == ImageOf(metal.index) &&
                                occlusion.texCoord == metal.texCoord;
            if (occlusion.index >= 0 && !packed)
                Warn(
                    Format("The occlusion of the material '{0}' is left out: on a skinned mesh it is read from the "
                           "red of the metal and roughness map, which is another picture.",
                           name));
            // Strength 0 switches occlusion off when the red channel of the metal map was not
            // meant for it. With a shared map and a strength of 0.8, 0.8 is written.
            floats.push_back({"_OcclusionStrength", packed ? strength : 0.0f});
        } else if (texture("_OcclusionMap", occlusion.index, occlusion.texCoord, uvSets[2], "occlusion")) {
            floats.push_back({"_OcclusionStrength", strength});
        }
    }

    /// A file beside the model that takes the place of the one made of it.
    std::optional<Bytes> Override(const std::string& file) const {
        if (!m_readFile || !*m_readFile)
            return std::nullopt;
        // An `Exception` from the caller's function counts as there being no such file, and the
        // generated material is used. Exceptions of other types pass through.
        try {
            return (*m_readFile)(file);
        } catch (const Exception&) {
            return std::nullopt;
        }
    }

    void Warn(std::string message) {
        if (m_warnings)
            m_warnings->push_back(std::move(message));
    }

    /// The mesh data of one primitive; `skin` gives the joints' count for the bone indices.
    MeshData MeshOf(const tinygltf::Primitive& primitive, int jointCount) {
        // The format's modes for points and lines run from 0 to 3. They are valid but not
        // supported, hence a message of their own instead of the one for malformed models.
        if (primitive.mode >= TINYGLTF_MODE_POINTS && primitive.mode <= TINYGLTF_MODE_LINE_STRIP)
            throw FormatException("The model draws points or lines, which are not supported.");
        // -1 is what tinygltf holds for a mode that was never set; `ReadIndices` treats it as a
        // plain list.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
            primitive.mode != TINYGLTF_MODE_TRIANGLE_FAN && primitive.mode != -1)
            Fail("a primitive's mode is unknown");
        // Gives -1 for an attribute that the primitive lacks, which the optional ones below test
        // for.
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0)
            Fail("a primitive has no positions");
        const std::vector<float> positions = ReadFloats(m_model, attribute("POSITION"), 3);
        // The positions decide the vertex count. Each other attribute must match it exactly,
        // because they are read with the same index.
        const std::size_t count = positions.size() / 3;

        MeshData data;
        data.vertices.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            data.vertices[v].position = Mirror(Vector3(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]));
        if (const int normals = attribute("NORMAL"); normals >= 0) {
            const std::vector<float> values = ReadFloats(m_model, normals, 3);
            if (values.size() != count * 3)
                Fail("a primitive's normals do not match its positions");
            for (std::size_t v = 0; v < count; ++v)
                data.vertices[v].normal = Mirror(Vector3(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]));
        }
        if (const int uvs = attribute("TEXCOORD_0"); uvs >= 0) {
            const std::vector<float> values = ReadFloats(m_model, uvs, 2);
            if (values.size() != count * 2)
                Fail("a primitive's texture coordinates do not match its positions");
            // The second coordinate is turned over, since the format counts it from the top of the
            // image: 0.25 becomes 0.75. `TEXCOORD_1` gets the same treatment.
            for (std::size_t v = 0; v < count; ++v)
                data.vertices[v].uv = {values[v * 2], 1 - values[v * 2 + 1]};
        }
        if (const int uvs = attribute("TEXCOORD_1"); uvs >= 0) {
            const std::vector<float> values = ReadFloats(m_model, uvs, 2);
            if (values.size() != count * 2)
                Fail("a primitive's second texture coordinates do not match its positions");
            for (std::size_t v = 0; v < count; ++v)
                data.vertices[v].uv2 = {values[v * 2], 1 - values[v * 2 + 1]};
        }
        if (const int tangents = attribute("TANGENT"); tangents >= 0) {
            const std::vector<float> values = ReadFloats(m_model, tangents, 4);
            if (values.size() != count * 4)
                Fail("a primitive's tangents do not match its positions");
            // Mirrored like the normals; the mirror also turns the side of the bitangent.
            for (std::size_t v = 0; v < count; ++v)
                data.vertices[v].tangent = {Mirror(Vector3(values[v * 4], values[v * 4 + 1], values[v * 4 + 2])),
                                            values[v * 4 + 3] < 0 ? 1.0f : -1.0f};
        }
        if (const int colors = attribute("COLOR_0"); colors >= 0) {
            // Only an accessor that exists is asked its width; ReadFloats refuses an index past them.
            const int width = colors < static_cast<int>(m_model.accessors.size())
                                  ? tinygltf::GetNumComponentsInType(m_model.accessors[colors].type)
                                  : 4;
            // Three or four components are accepted. Any other width is asked for as four, which
            // makes `ReadFloats` refuse it.
            const std::vector<float> values = ReadFloats(m_model, colors, width == 3 ? 3 : 4);
            if (values.size() != count * (width == 3 ? 3 : 4))
                Fail("a primitive's colours do not match its positions");
            for (std::size_t v = 0; v < count; ++v) {
                const float* c = &values[v * (width == 3 ? 3 : 4)];
                // Opacity stays as it is, and is full when the accessor has just three components.
                data.vertices[v].color =
                    Color32::From({FromLinear(c[0]), FromLinear(c[1]), FromLinear(c[2]), width == 3 ? 1.0f : c[3]});
            }
        }
        // Comes before normals and tangents are worked out, because faces are needed for the
        // normals. The tangents follow last, so that they find normals in place.
        data.indices = ReadIndices(m_model, primitive.indices, count, primitive.mode);
        // Without normals of its own, a model is lit by its faces, as the format asks.
        if (attribute("NORMAL") < 0)
            data.RecalculateNormals();
        // Normal maps need a tangent frame: without the model's own, it is made from the texture coordinates.
        if (attribute("TANGENT") < 0 && attribute("TEXCOORD_0") >= 0)
            data.RecalculateTangents();

        if (const int joints = attribute("JOINTS_0"); joints >= 0) {
            if (jointCount <= 0)
                Fail("a primitive has bone weights but its node no skin");
            const std::vector<float> bones = ReadFloats(m_model, joints, 4);
            // Joints without weights pass -1 here, which `ReadFloats` refuses.
            const std::vector<float> weights = ReadFloats(m_model, attribute("WEIGHTS_0"), 4);
            if (bones.size() != count * 4 || weights.size() != count * 4)
                Fail("a primitive's bone weights do not match its positions");
            data.skin.boneWeights.resize(count);
            for (std::size_t v = 0; v < count; ++v)
                for (int i = 0; i < 4; ++i) {
                    const float bone = bones[v * 4 + i];
                    const float weight = weights[v * 4 + i];
                    // Only a bone that has weight must exist: unused places may hold any index,
                    // and are stored as bone 0 below. NaN differs from zero, so it gets past this
                    // test with a good index and is caught by the next.
                    if (weight != 0 && (!(bone >= 0) || bone >= static_cast<float>(jointCount)))
                        Fail("a bone weight names a bone past the skeleton");
                    if (!std::isfinite(weight))
                        Fail("a bone weight is not a number");
                    data.skin.boneWeights[v].bones[i] = weight != 0 ? static_cast<std::uint8_t>(bone) : 0;
                    data.skin.boneWeights[v].weights[i] = weight;
                }
        }
        // Each target becomes one blend shape, holding offsets from the base mesh. Offsets are
        // mirrored like positions, as flipping x applies to differences in the same way.
        for (std::size_t t = 0; t < primitive.targets.size(); ++t) {
            const auto deltasOf = [&](const char* name) {
                const auto found = primitive.targets[t].find(name);
                std::vector<Vector3> deltas;
                if (found == primitive.targets[t].end())
                    return deltas;
                const std::vector<float> values = ReadFloats(m_model, found->second, 3);
                if (values.size() != count * 3)
                    Fail("a blend shape does not match its mesh");
                for (std::size_t v = 0; v < count; ++v)
                    deltas.push_back(Mirror(Vector3(values[v * 3], values[v * 3 + 1], values[v * 3 + 2])));
                return deltas;
            };
            std::vector<Vector3> positions = deltasOf("POSITION");
            // A target that moves no positions still gets one entry for each vertex, whereas a
            // target without normals leaves that list empty.
            positions.resize(count);
            // The shape is complete at weight 100, while the format counts from 0 to 1. This is
            // why `AddMesh` and `AddWeights` multiply weights by 100.
            data.skin.blendShapes.push_back({m_targetNames.size() > t ? m_targetNames[t] : "Shape" + std::to_string(t),
                                             {{100, std::move(positions), deltasOf("NORMAL")}}});
        }
        return data;
    }

    // Names come from the mesh's extras by position. An entry that is not a text gets "Shape" and
    // its number, the same name that `MeshOf` and `AddWeights` use past the end of the list. They
    // must agree, because animation curves find a shape by its name.
    static std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
        std::vector<std::string> names;
        if (mesh.extras.IsObject() && mesh.extras.Has("targetNames")) {
            const tinygltf::Value& list = mesh.extras.Get("targetNames");
            for (std::size_t i = 0; list.IsArray() && i < list.ArrayLen(); ++i)
                names.push_back(list.Get(static_cast<int>(i)).IsString()
                                    ? list.Get(static_cast<int>(i)).Get<std::string>()
                                    : "Shape" + std::to_string(i));
        }
        return names;
    }

    /// Names each node apart from its siblings, and its path below the root, before anything refers to them.
    void AssignPaths(int index, const std::string& path, UniqueNames& siblings, int depth) {
        // Every level of nodes nests two levels of JSON, an object and its "children" list.
        // Allowing a third of the limit leaves room for what a node itself contains, and bounds
        // the recursion too.
        if (depth > Json::MAX_DEPTH / 3)
            Fail("the hierarchy is too deep");
        const tinygltf::Node& node = m_model.nodes[index];
        // Siblings of the same name are numbered: two called "Arm" become "Arm" and "Arm_2". As
        // names differ among siblings, paths differ throughout the tree.
        m_names[index] = siblings.Take(SafeName(node.name, "Node" + std::to_string(index)));
        m_paths[index] = path.empty() ? m_names[index] : path + '/' + m_names[index];
        UniqueNames children;
        for (const int child : node.children)
            AssignPaths(child, m_paths[index], children, depth + 1);
    }

    /// The template's node for a model node, with its children.
    Json NodeJson(int index) {
        const tinygltf::Node& node = m_model.nodes[index];
        const Placement placement = PlacementOf(node);
        // The template stores rotations as angles about the axes, unlike animation curves, which
        // keep the four parts of the quaternion.
        const Vector3 angles = placement.rotation.EulerAngles();
        Json::Object json{{"name", m_names[index]},
                          {"position", Numbers({placement.position.x, placement.position.y, placement.position.z})},
                          {"rotation", Numbers({angles.x, angles.y, angles.z})},
                          {"scale", Numbers({placement.scale.x, placement.scale.y, placement.scale.z})}};
        Json::Array children;
        UniqueNames childNames;
        for (const int child : node.children) {
            // The names were settled by `AssignPaths`; they are taken again so that the objects
            // which `AddMesh` may add beside these children get different names.
            childNames.Take(m_names[child]);
            children.push_back(NodeJson(child));
        }
        // Nodes brought in for their bones alone are outside the scene and get no mesh.
        if (node.mesh >= 0 && m_inScene[index])
            AddMesh(index, json, children, childNames);
        if (!children.empty())
            json.push_back({"children", children});
        return json;
    }

    // Writes the node's mesh as one file and one renderer for each primitive. A single primitive
    // puts its renderer on the node itself; several get a child object each, named after the node
    // and the primitive's number. Where the renderers end up is recorded in `m_meshObjects` for
    // `AddWeights`.
    void AddMesh(int index, Json::Object& json, Json::Array& children, UniqueNames& names) {
        const std::string& path = m_paths[index];
        const tinygltf::Node& node = m_model.nodes[index];
        if (node.mesh >= static_cast<int>(m_model.meshes.size()))
            Fail("a node's mesh is out of range");
        const tinygltf::Mesh& mesh = m_model.meshes[node.mesh];
        const tinygltf::Skin* skin = nullptr;
        if (node.skin >= 0) {
            if (node.skin >= static_cast<int>(m_model.skins.size()))
                Fail("a node's skin is out of range");
            skin = &m_model.skins[node.skin];
        }
        // Has to be set before `MeshOf`, which takes the names of the blend shapes from it.
        m_targetNames = TargetNames(mesh);
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& primitive = mesh.primitives[p];
            // Converted for each node that uses the mesh, since the bind poses that `AddSkin`
            // stores with the data belong to the node's skin. A second node's file gets a number
            // from `Add`.
            MeshData data = MeshOf(primitive, skin ? static_cast<int>(skin->joints.size()) : 0);
            // A renderer with skin plays blend shapes too, so a mesh with shapes gets one, with bones or without.
            const bool shaped = !data.skin.blendShapes.empty();
            Json::Object renderer{{"$type", skin || shaped ? "SkinnedMeshRenderer" : "MeshRenderer"}};
            if (skin)
                AddSkin(*skin, data, renderer);
            // Runs after `AddSkin`, so that the bind poses are there to be checked along with the
            // weights.
            data.skin.Check(data.vertices.size());
            const std::string file =
                Add(m_name + '_' + SafeName(mesh.name, "Mesh" + std::to_string(node.mesh)) +
                        (mesh.primitives.size() > 1 ? '_' + std::to_string(p) : std::string()) + ".mesh",
                    ToBytes(MeshText::Write(data)));
            renderer.push_back({"mesh", file});
            if (primitive.material >= static_cast<int>(m_materials.size()))
                Fail("a primitive's material is out of range");
            // Chosen by the skin, not by the renderer's type: a mesh with blend shapes but no
            // bones has a `SkinnedMeshRenderer` and still uses the material for still meshes.
            renderer.push_back(
                {"materials", Json::Array{primitive.material >= 0 ? MaterialOf(primitive.material, skin != nullptr)
                                                                  : DefaultMaterial(skin != nullptr)}});
            // The node's weights win over its mesh's.
            const std::vector<double>& shapeWeights = node.weights.empty() ? mesh.weights : node.weights;
            if (shaped && !shapeWeights.empty()) {
                Json::Array weights;
                // From the format's 0 to 1 to the renderer's 0 to 100: 0.25 becomes 25.
                for (const double weight : shapeWeights)
                    weights.emplace_back(static_cast<float>(weight * 100));
                renderer.push_back({"blendShapeWeights", weights});
            }

            if (mesh.primitives.size() == 1) {
                json.push_back({"components", Json::Array{renderer}});
                m_meshObjects[index].push_back(path);
            } else {
                // Node "Body" with two primitives gets children "Body_0" and "Body_1", unless a
                // child of the model already has such a name.
                const std::string name = names.Take(m_names[index] + '_' + std::to_string(p));
                children.push_back(Json::Object{{"name", name}, {"components", Json::Array{renderer}}});
                m_meshObjects[index].push_back(path + '/' + name);
            }
        }
    }

    // Bones and bind poses are written in the order of the skin's joints, and the bone indices in
    // the vertices count in that same order. None of the three may be reordered alone.
    void AddSkin(const tinygltf::Skin& skin, MeshData& data, Json::Object& renderer) {
        if (skin.joints.size() > MeshSkin::MAX_BONES)
            Fail("a skin has more bones than a draw can take");
        Json::Array bones;
        for (const int joint : skin.joints) {
            if (joint < 0 || joint >= static_cast<int>(m_model.nodes.size()))
                Fail("a skin's bone is out of range");
            // The path is not empty here: `AddBonesOutsideTheScene` has given one to each joint
            // used by a skinned mesh of the scene.
            bones.emplace_back('#' + m_paths[joint]);
        }
        std::vector<float> inverse;
        if (skin.inverseBindMatrices >= 0) {
            inverse = ReadFloats(m_model, skin.inverseBindMatrices, 16);
            if (inverse.size() != skin.joints.size() * 16)
                Fail("a skin's bind poses do not match its bones");
        }
        for (std::size_t b = 0; b < skin.joints.size(); ++b) {
            Matrix4 pose;
            // Matrices are stored column by column, 16 numbers a bone, so column 2 of bone 1
            // starts at 24. Without any, each pose stays a default `Matrix4`.
            if (!inverse.empty())
                for (int column = 0; column < 4; ++column)
                    pose.columns[column] = {inverse[b * 16 + column * 4], inverse[b * 16 + column * 4 + 1],
                                            inverse[b * 16 + column * 4 + 2], inverse[b * 16 + column * 4 + 3]};
            // Mirrored like the vertices and the nodes, as a bind pose links the two spaces.
            data.skin.bindPoses.push_back(Mirror(pose));
        }
        renderer.push_back({"bones", std::move(bones)});
    }

    // Picks the root nodes, names the whole tree, and then writes it. Naming is finished first
    // because a skin may refer to a bone in a part of the tree that has not been written yet.
    void WriteTemplate() {
        int scene = m_model.defaultScene >= 0 ? m_model.defaultScene : 0;
        std::vector<int> roots;
        // Without a usable scene, the nodes that have no parent serve as roots.
        if (scene < static_cast<int>(m_model.scenes.size()))
            roots = m_model.scenes[scene].nodes;
        else
            for (std::size_t i = 0; i < m_parents.size(); ++i)
                if (m_parents[i] < 0)
                    roots.push_back(static_cast<int>(i));

        m_paths.assign(m_model.nodes.size(), std::string());
        m_names.assign(m_model.nodes.size(), std::string());
        m_meshObjects.assign(m_model.nodes.size(), {});
        UniqueNames rootNames;
        for (const int root : roots) {
            // A root with a parent would be placed twice, once here and once below its parent.
            if (root < 0 || root >= static_cast<int>(m_model.nodes.size()) || m_parents[root] >= 0)
                Fail("a scene's node is out of range or not a root");
            AssignPaths(root, "", rootNames, 0);
        }
        // Must be recorded before the bones' trees are added: up to this point a path means that
        // the node is in the scene, and afterwards no longer.
        m_inScene.assign(m_model.nodes.size(), false);
        for (std::size_t i = 0; i < m_paths.size(); ++i)
            m_inScene[i] = !m_paths[i].empty();
        AddBonesOutsideTheScene(roots, rootNames);
        Json::Array children;
        for (const int root : roots)
            children.push_back(NodeJson(root));
        Json::Object node{{"name", m_name}};
        if (scene < static_cast<int>(m_model.scenes.size()))
            if (const std::optional<std::string> controller = AnimatorController(m_model.scenes[scene].extras))
                node.push_back({"components",
                                Json::Array{Json(Json::Object{{"$type", "Animator"}, {"controller", *controller}})}});
        node.push_back({"children", std::move(children)});
        const Json json(std::move(node));
        // Put first in the output, although the images, materials and meshes it refers to were
        // made before it.
        m_output.insert(m_output.begin(), {m_name + ".prefab", ToContent(json)});
    }

    /// A skin of the scene may take bones from nodes of the file that the scene leaves out: their trees join the
    /// template's roots, without their meshes, so that the bones move as the model says.
    void AddBonesOutsideTheScene(std::vector<int>& roots, UniqueNames& rootNames) {
        for (std::size_t i = 0; i < m_model.nodes.size(); ++i) {
            const int skin = m_model.nodes[i].skin;
            // Only nodes that will be drawn with a skin matter. A joint out of range is passed
            // over below and refused later by `AddSkin`.
            if (!m_inScene[i] || m_model.nodes[i].mesh < 0 || skin < 0 ||
                skin >= static_cast<int>(m_model.skins.size()))
                continue;
            for (const int joint : m_model.skins[skin].joints) {
                if (joint < 0 || joint >= static_cast<int>(m_model.nodes.size()) || !m_paths[joint].empty())
                    continue;
                int root = joint;
                // Climbs to the top, so that the bone keeps all its ancestors and with them its
                // place in space.
                while (m_parents[root] >= 0)
                    root = m_parents[root];
                roots.push_back(root);
                // Gives paths to the whole tree, so the next joint from it is found to have one
                // and the tree is not added again.
                AssignPaths(root, "", rootNames, 0);
            }
        }
    }

    void WriteAnimations() {
        for (std::size_t a = 0; a < m_model.animations.size(); ++a) {
            const tinygltf::Animation& animation = m_model.animations[a];
            AnimationClip clip;
            clip.SetName(SafeName(animation.name, "Animation" + std::to_string(a)));
            for (const tinygltf::AnimationChannel& channel : animation.channels)
                AddChannel(animation, channel, clip);
            // Events are read even if channels were left out, and a clip is written for each
            // animation, with curves or without.
            for (AnimationEvent& event : Events(animation.extras))
                clip.AddEvent(std::move(event));
            Json json = JsonMapper().Write(clip);
            Add(m_name + '_' + clip.Name() + ".anim", ToContent(json));
        }
    }

    void AddChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel,
                    AnimationClip& clip) {
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            Fail("an animation's channel has no sampler");
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(m_model.nodes.size()))
            Fail("an animation's channel has no node");
        // A node that the scene leaves out is not in the template: its curves would move the template's root.
        if (m_paths[channel.target_node].empty())
            return;
        // Channels share samplers by index; a sampler pairs the key times with the values and says
        // how to go between them.
        const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
        const std::vector<float> times = ReadFloats(m_model, sampler.input, 1);
        const std::string& path = channel.target_path;
        // The count of numbers in one value: four for a rotation, three for a position or scale.
        // -1 marks blend shape weights, whose count depends on the mesh and is found in
        // `AddWeights`.
        const int width = path == "rotation" ? 4 : path == "weights" ? -1 : 3;
        if (path != "translation" && path != "rotation" && path != "scale" && path != "weights")
            Fail("an animation's channel has an unknown target");
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        const bool step = sampler.interpolation == "STEP";
        // A cubic key holds three values: the slope coming in, the value itself and the slope
        // going out.
        const std::size_t perKey = cubic ? 3 : 1;

        if (width < 0) {
            AddWeights(channel, sampler, times, perKey, cubic, step, clip);
            return;
        }
        const std::vector<float> values = ReadFloats(m_model, sampler.output, width);
        // Two cubic rotation keys, for example, need 2 * 4 * 3 = 24 numbers. `CurveOf` indexes
        // without further tests and depends on this.
        if (values.size() != times.size() * width * perKey)
            Fail("an animation's values do not match its times");
        static constexpr const char* AXES[] = {"x", "y", "z", "w"};
        const char* property = path == "translation" ? "localPosition"
                               : path == "rotation"  ? "localRotation"
                                                     : "localScale";
        for (int axis = 0; axis < width; ++axis) {
            // Mirroring x negates a position's x and a rotation's y and z.
            const bool negate =
                (path == "translation" && axis == 0) || (path == "rotation" && (axis == 1 || axis == 2));
            const float sign = negate ? -1.0f : 1.0f;
            // One curve for each component, such as "localPosition.x". The sign applies to cubic
            // slopes as well as to values, since a mirrored curve also rises the other way.
            clip.SetCurve(m_paths[channel.target_node], "", std::string(property) + '.' + AXES[axis],
                          CurveOf(times, values, width, axis, perKey, cubic, step, sign));
        }
    }

    void AddWeights(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler,
                    const std::vector<float>& times, std::size_t perKey, bool cubic, bool step, AnimationClip& clip) {
        const tinygltf::Node& node = m_model.nodes[channel.target_node];
        if (node.mesh < 0 || node.mesh >= static_cast<int>(m_model.meshes.size()))
            Fail("an animation moves the blend shapes of a node without a mesh");
        const tinygltf::Mesh& mesh = m_model.meshes[node.mesh];
        // The first primitive speaks for the mesh, as the format requires the primitives of a mesh
        // to have the same number of targets.
        const std::size_t targets = mesh.primitives.empty() ? 0 : mesh.primitives.front().targets.size();
        if (targets == 0)
            Fail("an animation moves blend shapes that the mesh lacks");
        const std::vector<float> values = ReadFloats(m_model, sampler.output, 1);
        if (values.size() != times.size() * targets * perKey)
            Fail("an animation's values do not match its times");
        const std::vector<std::string> names = TargetNames(mesh);
        for (std::size_t t = 0; t < targets; ++t) {
            // The values run key by key, each holding every shape's weight.
            std::vector<float> column(times.size() * perKey);
            // With two shapes and plain keys the values run a0, b0, a1, b1, so shape 1 picks
            // places 1 and 3. Cubic keys work the same way, their slopes and values forming three
            // rows a key; the slopes are scaled by 100 too, to match.
            for (std::size_t k = 0; k < times.size() * perKey; ++k)
                column[k] = values[k * targets + t] * 100;
            const std::string name = names.size() > t ? names[t] : "Shape" + std::to_string(t);
            // Each primitive has its own renderer, so the curve is repeated for each. A node
            // brought in for its bones has no renderers and gets no curves.
            for (const std::string& object : m_meshObjects[channel.target_node])
                clip.SetCurve(object, "SkinnedMeshRenderer", "blendShape." + name,
                              CurveOf(times, column, 1, 0, perKey, cubic, step, 1));
        }
    }

    // Builds the curve of one component from interleaved values. Cubic slopes are taken from the
    // model, steps become infinite slopes, and straight lines get the slope between neighbouring
    // keys.
    static Curve CurveOf(const std::vector<float>& times, const std::vector<float>& values, int width, int axis,
                         std::size_t perKey, bool cubic, bool step, float sign) {
        Curve curve;
        const std::size_t count = times.size();
        for (std::size_t k = 0; k < count; ++k) {
            // Times must strictly rise: two equal ones would make the slopes below divide by zero.
            if (!std::isfinite(times[k]) || (k > 0 && !(times[k] > times[k - 1])))
                Fail("an animation's times do not rise");
            const auto at = [&](std::size_t key, std::size_t part) {
                // For key 2 of a cubic position's y, the value itself is part 1: (2 * 3 + 1) * 3 +
                // 1 = 22.
                return values[(key * perKey + part) * width + axis] * sign;
            };
            CurveKey key{times[k], at(k, cubic ? 1 : 0), 0, 0};
            if (!std::isfinite(key.value))
                Fail("an animation's value is not a number");
            curve.keys.push_back(key);
            if (cubic) {
                curve.keys.back().inTangent = at(k, 0);
                curve.keys.back().outTangent = at(k, 2);
            }
        }
        // A second pass, because a key's outgoing slope needs the key after it.
        if (!cubic)
            for (std::size_t k = 0; k < count; ++k) {
                CurveKey& key = curve.keys[k];
                if (step) {
                    // An infinite slope makes the curve hold its value until the next key; the
                    // clip importer lets infinite slopes through for this reason.
                    key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();
                    continue;
                }
                // From value 1 at 0 s to value 3 at 0.5 s the slope is 4, given to both ends of
                // the stretch, which makes it straight. The first key's incoming slope and the
                // last key's outgoing one stay 0.
                if (k + 1 < count)
                    key.outTangent = (curve.keys[k + 1].value - key.value) / (curve.keys[k + 1].time - key.time);
                if (k > 0)
                    key.inTangent = (key.value - curve.keys[k - 1].value) / (key.time - curve.keys[k - 1].time);
            }
        return curve;
    }

    // A reference, so the model must outlive the converter.
    const Model& m_model;
    std::string m_name;
    UniqueNames m_files;
    std::vector<ModelImport::OutputFile> m_output;
    // One entry for each image of the model, empty where the image was left out.
    std::vector<std::string> m_images;
    /// The still and the skinned material made of each of the model's; empty where it is not drawn so.
    std::vector<std::pair<std::string, std::string>> m_materials;
    // The parent of each node, or -1 for a root.
    std::vector<int> m_parents;
    // Each node's path below the template's root. Empty means that the node is not in the
    // template, which `AddChannel` and `AddBonesOutsideTheScene` test for.
    std::vector<std::string> m_paths;
    /// Whether a node is in the scene's tree, rather than brought in for the bones of its skins.
    std::vector<bool> m_inScene;
    std::vector<std::string> m_names;
    // For each node, the paths of the objects that carry its renderers: the node itself, or one
    // child for each primitive.
    std::vector<std::vector<std::string>> m_meshObjects;
    // The shape names of the mesh being converted at the moment, replaced by `AddMesh` for each
    // node.
    std::vector<std::string> m_targetNames;
    const ModelImport::ReadFile* m_readFile;
    std::vector<std::string>* m_warnings;
    std::map<bool, std::string> m_defaultMaterials;
};

/// A "major.minor" version; none when the text is not one.
std::optional<std::pair<int, int>> VersionOf(const std::string& text) {
    // "2.0" gives (2, 0), while "2", ".5", "2." and "2.0.1" give none.
    const std::size_t dot = text.find('.');
    if (dot == text.npos || dot == 0 || dot + 1 == text.size() ||
        !std::ranges::all_of(text, [](char c) { return c == '.' || std::isdigit(static_cast<unsigned char>(c)); }) ||
        text.find('.', dot + 1) != text.npos || text.size() > 12)
        return std::nullopt;
    return std::pair(std::stoi(text.substr(0, dot)), std::stoi(text.substr(dot + 1)));
}

/// A model for a later version of the format than 2.0 is refused, unless it says that 2.0 can read it.
void CheckVersion(const tinygltf::Asset& asset) {
    const auto version = VersionOf(asset.version);
    const auto least = asset.minVersion.empty() ? std::nullopt : VersionOf(asset.minVersion);
    if (!version || (!asset.minVersion.empty() && !least))
        Fail("its version is not one of the form 2.0");
    const std::pair<int, int> read{2, 0};
    // Pairs compare the major number first. A least version decides when there is one: 3.0 with a
    // least version of 2.0 is read, and a least version of 2.1 is refused. Without it only the
    // major number counts, so 2.1 is read and 3.0 is not.
    if ((least && *least > read) || (!least && version->first > read.first))
        throw FormatException(
            Format("The model is of glTF {0}, and only 2.0 is read.", least ? asset.minVersion : asset.version));
}

/// Keeps an image's stored bytes: they are written out as they are, never decoded here.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    image->image.assign(bytes, bytes + std::max(size, 0));
    // Tells tinygltf that the image holds its stored bytes and not decoded pixels.
    image->as_is = true;
    return true;
}

// Carries the caller's read function through tinygltf's untyped user pointer. It points at the
// function without owning it, so both must last until loading is done.
struct Files {
    const ModelImport::ReadFile* read;
};

// Says yes to any acceptable name once there is a read function, without looking for the file. One
// that is missing shows up when `ReadWholeFile` tries to read it.
bool FileExists(const std::string& name, void* user) {
    return Path::IsSafeName(name) && *static_cast<Files*>(user)->read;
}

// Returns the name untouched, so that the other callbacks test and read exactly what the model
// wrote.
std::string ExpandFilePath(const std::string& name, void*) {
    return name;
}

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& name, void* user) {
    const ModelImport::ReadFile& read = *static_cast<Files*>(user)->read;
    if (!Path::IsSafeName(name) || !read) {
        *error = "A model may only name files beside itself: '" + name + "'.";
        return false;
    }
    // tinygltf learns of failures through the return value and the error text, so an `Exception`
    // from the caller's function is turned into these.
    try {
        const Bytes content = read(name);
        out->assign(content.begin(), content.end());
        return true;
    } catch (const Exception& failure) {
        *error = failure.what();
        return false;
    }
}

bool WriteWholeFile(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "Nothing is written while a model is read.";
    return false;
}

}  // namespace

std::vector<ModelImport::OutputFile> ModelImport::Convert(ByteView source, std::string_view modelName,
                                                          const ReadFile& readFile,
                                                          std::vector<std::string>* warnings) {
    Files files{&readFile};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepImageBytes, nullptr);
    loader.SetFsCallbacks({FileExists, ExpandFilePath, ReadWholeFile, WriteWholeFile, &files});

    Model model;
    std::string error, warning;
    const bool binary = source.size() >= 4 && std::memcmp(source.data(), "glTF", 4) == 0;
    // The loader takes the size as an unsigned int; a larger one would be cut short by the casts
    // below.
    if (source.size() > std::numeric_limits<unsigned int>::max())
        Fail("it is too large");
    const bool loaded =
        binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, source.data(),
                                             static_cast<unsigned int>(source.size()), "")
               : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(source.data()),
                                            static_cast<unsigned int>(source.size()), "");
    if (!loaded)
        Fail(error.empty() ? "it could not be read" : error);
    // Comes before the extensions and the conversion, so that a model of a later version is
    // refused for its version and not for some detail that follows from it.
    CheckVersion(model.asset);
    std::vector<std::string> notes;
    // What the reader could not load but went on without, such as an image file that is missing.
    for (const std::string& text : {warning, error})
        for (const std::string& line : SplitLines(text))
            if (!line.empty())
                notes.push_back(line);
    // Ends at the first extension found: one that is required changes how the model must be read,
    // whereas those merely used are noted below and the rest of the model is still converted.
    for (const std::string& extension : model.extensionsRequired)
        throw FormatException(Format("The model requires the extension '{0}', which is not read.", extension));
    for (const std::string& extension : model.extensionsUsed)
        notes.push_back(
            Format("The model uses the extension '{0}', which is not read: what it adds is left out.", extension));
    // The converter adds its own warnings to the same notes, after those of the reader. They reach
    // the caller only once the conversion has succeeded.
    std::vector<OutputFile> output = Converter(model, modelName, &readFile, &notes).Run();
    if (warnings)
        warnings->insert(warnings->end(), notes.begin(), notes.end());
    return output;
}

}  // namespace velk
