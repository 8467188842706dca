// usage: sample_npcs CONTENT_FOLDER MODEL_FOLDER
// Writes the valley's other actors: two kinds of villager, each at three levels of detail built of boxes (the two
// finest with limbs that walk, wave and bow), as glTF models with their cloth and face pictures into MODEL_FOLDER,
// which the publishing imports into CONTENT_FOLDER; and their animator controller, clips and two acts into
// CONTENT_FOLDER.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/io/file.h"
#include "base/json/json.h"
#include "base/math/quaternion.h"
#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_animator.h"
#include "runtime/graphics/resources/bitmap.h"
#include "tools/gltf_builder.h"

namespace {

using velk::Json;
using velk::Vector3;

constexpr const char* CONTROLLER = "Npc.controller";

/// The colours of a kind's clothes and skin, as the screen shows them in full light.
struct Kind {
    const char* name;
    velk::Color32 clothes;
    velk::Color32 skin;
};
constexpr Kind KINDS[] = {{"Villager", {0x4F, 0x7A, 0x3A, 255}, {0xE0, 0xB4, 0x8C, 255}},
                          {"Pilgrim", {0x8A, 0x5A, 0x2B, 255}, {0xD6, 0xA3, 0x7E, 255}}};

void Write(const std::string& path, const std::string& text) {
    velk::File::Replace(path, velk::AsBytes(text));
}

/// A screen colour's channel in the linear terms of the format.
double ToLinear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

/// Cloth woven in a twill: diagonal ribs of light and shade, a little below white, so that the material's colour
/// shows through it.
std::vector<unsigned char> ClothPicture() {
    constexpr int SIDE = 16;
    velk::Bitmap picture = velk::Bitmap::OfSize(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const std::uint8_t shade = ((x + y) / 2) % 2 == 0 ? 255 : 212;
            picture.PixelAt(x, y) = {shade, shade, shade, 255};
        }
    const velk::Bytes png = picture.EncodePng();
    return {png.begin(), png.end()};
}

/// A face on white skin: two dark eyes, and a mouth of a deeper red, on its lower half. Its top row is plain skin,
/// which the head's other sides take.
std::vector<unsigned char> FacePicture() {
    constexpr int SIDE = 16;
    velk::Bitmap picture = velk::Bitmap::OfSize(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // Rows run from the bottom up.
            const bool eye = y >= 9 && y <= 10 && ((x >= 4 && x <= 5) || (x >= 10 && x <= 11));
            const bool mouth = y == 5 && x >= 5 && x <= 10;
            picture.PixelAt(x, y) = eye     ? velk::Color32{40, 30, 30, 255}
                                    : mouth ? velk::Color32{170, 80, 80, 255}
                                            : velk::Color32{255, 255, 255, 255};
        }
    const velk::Bytes png = picture.EncodePng();
    return {png.begin(), png.end()};
}

/// A box of the model: its joint below its parent's, its centre below its joint, its size, and whether it is skin.
struct Part {
    std::string name;
    Vector3 joint;
    Vector3 centre;
    Vector3 size;
    bool skin = false;
    std::vector<Part> children;
};

/// The materials of a model: its clothes, and the skin of its head.
enum Material { CLOTHES, SKIN };

class Model {
public:
    /// A model with a head of skin has the face's picture and material too.
    Model(const Kind& kind, const std::string& animator, bool head) {
        AddMaterial("Clothes", kind.clothes, m_b.AddPicture("Cloth", ClothPicture()));
        if (head)
            AddMaterial("Skin", kind.skin, m_b.AddPicture("Face", FacePicture()));
        if (!animator.empty())
            m_scene.extras = tinygltf::Value(tinygltf::Value::Object{{"animator", tinygltf::Value(animator)}});
    }

    void Add(const Part& part) { m_scene.nodes.push_back(AddNode(part, -1)); }

    std::string Text() {
        m_b.model.scenes.push_back(m_scene);
        m_b.model.defaultScene = 0;
        return m_b.Text();
    }

private:
    void AddMaterial(const char* name, velk::Color32 colour, int texture) {
        tinygltf::Material made;
        made.name = name;
        made.pbrMetallicRoughness.baseColorFactor = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b), 1};
        made.pbrMetallicRoughness.baseColorTexture.index = texture;
        made.pbrMetallicRoughness.metallicFactor = 0;
        made.pbrMetallicRoughness.roughnessFactor = 0.8;
        m_b.model.materials.push_back(made);
    }

    /// Positions are the runtime's, whose x the format mirrors.
    static std::vector<double> Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }

    int AddNode(const Part& part, int parent) {
        const int node = m_b.Node(part.name, Mirrored(part.joint), parent);
        // A joint without a box of its own only carries its children.
        if (part.size.x > 0)
            m_b.model.nodes[static_cast<std::size_t>(node)].mesh = AddBox(part);
        for (const Part& child : part.children)
            AddNode(child, node);
        return node;
    }

    /// The box's six faces, each counter-clockwise seen from outside as the format has it, with its own normal. Cloth
    /// repeats every half metre; the front (+z) of a skin box is the whole face, upright, its other sides the plain
    /// skin of the picture's top.
    int AddBox(const Part& part) {
        using Point = std::array<float, 3>;
        std::vector<float> positions, normals, uvs;
        std::vector<std::uint16_t> indices;
        const Point low{part.centre.x - part.size.x / 2, part.centre.y - part.size.y / 2,
                        part.centre.z - part.size.z / 2};
        const Point high{part.centre.x + part.size.x / 2, part.centre.y + part.size.y / 2,
                         part.centre.z + part.size.z / 2};
        const Point size{part.size.x, part.size.y, part.size.z};
        for (int axis = 0; axis < 3; ++axis)
            for (const int side : {1, -1}) {
                // The two axes across the face: u, v and the normal turn counter-clockwise, in the runtime's space,
                // where `side` is positive.
                const auto uAxis = static_cast<std::size_t>((axis + 1) % 3),
                           vAxis = static_cast<std::size_t>((axis + 2) % 3);
                const auto first = static_cast<std::uint16_t>(positions.size() / 3);
                for (const auto& [u, v] : std::array<std::array<int, 2>, 4>{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}) {
                    Point at = side > 0 ? high : low;
                    at[uAxis] = u ? high[uAxis] : low[uAxis];
                    at[vAxis] = v ? high[vAxis] : low[vAxis];
                    Point normal{};
                    normal[static_cast<std::size_t>(axis)] = static_cast<float>(side);
                    // Into the format's space, whose x is mirrored.
                    positions.insert(positions.end(), {-at[0], at[1], at[2]});
                    normals.insert(normals.end(), {-normal[0], normal[1], normal[2]});
                    const bool front = axis == 2 && side > 0;
                    if (part.skin && front)
                        // The format's v runs down the picture; seen from the front, the runtime's x runs right to
                        // left.
                        uvs.insert(uvs.end(), {(high[0] - at[0]) / size[0], (high[1] - at[1]) / size[1]});
                    else if (part.skin)
                        uvs.insert(uvs.end(), {0.5f, 0.03f});
                    else
                        uvs.insert(uvs.end(), {u ? size[uAxis] * 2 : 0, v ? size[vAxis] * 2 : 0});
                }
                // The mirror turns the winding over, so the faces of the positive side run back round.
                const std::array<int, 6> FORWARD{0, 1, 2, 0, 2, 3}, BACK{0, 2, 1, 0, 3, 2};
                for (const int corner : side > 0 ? BACK : FORWARD)
                    indices.push_back(static_cast<std::uint16_t>(first + corner));
            }
        const int count = static_cast<int>(positions.size() / 3);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = m_b.Add(positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        primitive.attributes["NORMAL"] = m_b.Add(normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        primitive.attributes["TEXCOORD_0"] = m_b.Add(uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
        primitive.indices = m_b.Add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                    static_cast<int>(indices.size()), true);
        primitive.material = part.skin ? SKIN : CLOTHES;
        tinygltf::Mesh mesh;
        mesh.name = part.name;
        mesh.primitives.push_back(primitive);
        m_b.model.meshes.push_back(mesh);
        return static_cast<int>(m_b.model.meshes.size() - 1);
    }

    sample::GltfBuilder m_b;
    tinygltf::Scene m_scene;
};

/// Levels 0 and 1: legs and arms on joints, an upper body that bows at the hips, and the animator; level 0 has a
/// head of its own, level 1 a taller body in its place.
std::string Jointed(const Kind& kind, int level) {
    Part upper{"Upper", {0, 0.9f, 0}, {}, {}, false, {}};
    upper.children.push_back({"ArmL", {-0.3f, 0.75f, 0}, {0, -0.33f, 0}, {0.12f, 0.66f, 0.12f}});
    upper.children.push_back({"ArmR", {0.3f, 0.75f, 0}, {0, -0.33f, 0}, {0.12f, 0.66f, 0.12f}});
    if (level == 0) {
        upper.children.push_back({"Body", {0, 0, 0}, {0, 0.4f, 0}, {0.46f, 0.8f, 0.28f}});
        upper.children.push_back({"Head", {0, 0.8f, 0}, {0, 0.17f, 0}, {0.26f, 0.3f, 0.26f}, true});
    } else {
        upper.children.push_back({"Body", {0, 0, 0}, {0, 0.55f, 0}, {0.46f, 1.1f, 0.28f}});
    }
    Model model(kind, CONTROLLER, level == 0);
    model.Add({"LegL", {-0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.16f, 0.9f, 0.16f}});
    model.Add({"LegR", {0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.16f, 0.9f, 0.16f}});
    model.Add(upper);
    return model.Text();
}

/// Level 2: one still box.
std::string Coarsest(const Kind& kind) {
    Model model(kind, "", false);
    model.Add({"Figure", {0, 0, 0}, {0, 0.95f, 0}, {0.5f, 1.9f, 0.3f}});
    return model.Text();
}

/// The rotation of a joint about one axis at each key, as the four curves of its local rotation.
Json::Array Turn(const std::string& path, Vector3 axis, const std::vector<std::pair<float, float>>& degreesAt) {
    Json::Array curves;
    for (const auto& [property, component] :
         {std::pair{"localRotation.x", 0}, {"localRotation.y", 1}, {"localRotation.z", 2}, {"localRotation.w", 3}}) {
        Json::Array keys;
        for (const auto& [time, degrees] : degreesAt) {
            const velk::Quaternion turn = velk::Quaternion::AngleAxis(degrees, axis);
            const float value[] = {turn.x, turn.y, turn.z, turn.w};
            keys.push_back(Json::Object{{"time", time}, {"value", value[component]}});
        }
        curves.push_back(Json::Object{{"binding", Json::Object{{"path", path}, {"property", property}}},
                                      {"curve", Json::Object{{"keys", std::move(keys)}}}});
    }
    return curves;
}

std::string Clip(bool loop, std::vector<Json::Array> turns) {
    Json::Array curves;
    for (Json::Array& turn : turns)
        for (Json& curve : turn)
            curves.push_back(std::move(curve));
    return Json(Json::Object{{"wrapMode", loop ? "Loop" : "Once"}, {"curves", std::move(curves)}}).ToJson();
}

void WriteClips(const std::string& folder) {
    const Vector3 across(1, 0, 0), forward(0, 0, 1);
    const auto swing = [&](const char* path, float degrees) {
        return Turn(path, across, {{0, degrees}, {0.5f, -degrees}, {1, degrees}});
    };
    Write(folder + "/Npc_Idle.anim", Clip(true, {Turn("Upper/ArmL", forward, {{0, -4}, {2, 4}, {4, -4}})}));
    Write(folder + "/Npc_Walk.anim",
          Clip(true, {swing("LegL", 25), swing("LegR", -25), swing("Upper/ArmL", -20), swing("Upper/ArmR", 20)}));
    Write(folder + "/Npc_Wave.anim",
          Clip(false, {Turn("Upper/ArmR", forward,
                            {{0, 0}, {0.3f, 150}, {0.6f, 120}, {0.9f, 150}, {1.2f, 120}, {1.5f, 150}, {1.8f, 0}})}));
    Write(folder + "/Npc_Bow.anim", Clip(false, {Turn("Upper", across, {{0, 0}, {0.4f, 35}, {1.0f, 35}, {1.4f, 0}})}));
}

std::string Controller() {
    const auto onTrigger = [](const char* state) {
        return Json::Object{{"destination", state},
                            {"conditions", Json::Array{Json::Object{{"mode", "If"}, {"parameter", state}}}},
                            {"duration", 0.1f},
                            {"canTransitionToSelf", false}};
    };
    const auto backToIdle =
        Json::Array{Json::Object{{"destination", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0.2f}}};
    const auto speed = [](const char* mode, const char* state) {
        return Json::Object{
            {"destination", state},
            {"conditions", Json::Array{Json::Object{{"mode", mode}, {"parameter", "Speed"}, {"threshold", 0.1f}}}},
            {"duration", 0.2f}};
    };
    const Json::Array states = {
        Json::Object{{"name", "Idle"},
                     {"motion", "Npc_Idle.anim"},
                     {"loop", true},
                     {"transitions", Json::Array{speed("Greater", "Move")}}},
        Json::Object{{"name", "Move"},
                     {"motion", "Npc_Walk.anim"},
                     {"loop", true},
                     {"transitions", Json::Array{speed("Less", "Idle")}}},
        Json::Object{{"name", "Wave"}, {"motion", "Npc_Wave.anim"}, {"transitions", backToIdle}},
        Json::Object{{"name", "Bow"}, {"motion", "Npc_Bow.anim"}, {"transitions", backToIdle}},
    };
    return Json(Json::Object{{"parameters", Json::Array{Json::Object{{"name", "Speed"}, {"type", "Float"}},
                                                        Json::Object{{"name", "Wave"}, {"type", "Trigger"}},
                                                        Json::Object{{"name", "Bow"}, {"type", "Trigger"}}}},
                             {"layers", Json::Array{Json::Object{{"name", "Base"},
                                                                 {"states", states},
                                                                 {"anyStateTransitions",
                                                                  Json::Array{onTrigger("Wave"), onTrigger("Bow")}}}}}})
        .ToJson();
}

/// An act that plays a motion of the controller; the bow also straightens up with a little bounce.
velk::Bytes Act(const char* trigger, float seconds, bool bounce) {
    using namespace velk::ZoEngine::Implement;
    ZoEActAnimator motion;
    motion.ActionTrigger = trigger;
    motion.LocalLifeTime = seconds;
    ActFileWriter act(seconds, 0);
    act.Add(motion);
    ZoEActActorScale scale;
    if (bounce) {
        scale.TriggerTime = seconds - 0.5f;
        scale.Scale = {1.05f, 1.1f, 1.05f};
        scale.EnableFadeEffect = true;
        scale.FadeInTime = 0.2f;
        scale.FadeOutTime = 0.2f;
        act.Add(scale);
    }
    return act.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_npcs CONTENT_FOLDER MODEL_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1], models = argv[2];
    for (const Kind& kind : KINDS) {
        const std::string name = kind.name;
        Write(models + "/" + name + ".gltf", Jointed(kind, 0));
        Write(models + "/" + name + "_lod01.gltf", Jointed(kind, 1));
        Write(models + "/" + name + "_lod02.gltf", Coarsest(kind));
    }
    WriteClips(folder);
    Write(folder + "/" + CONTROLLER, Controller());
    velk::File::Replace(folder + "/Npc_Wave.bytes", Act("Wave", 2, false));
    velk::File::Replace(folder + "/Npc_Bow.bytes", Act("Bow", 1.6f, true));
}
