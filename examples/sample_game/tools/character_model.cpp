/*
 * Builds the character in memory as a glTF model and returns it as text. The skeleton's nodes come
 * first, then a mesh for each part, materials, the skin, the nodes that show the meshes, the scene
 * and the animations. These refer to each other by index, so the order in which things are added
 * is part of the result. The builder collects both the model and the buffer data that its
 * accessors describe.
 */
#include "tools/character_model.h"

#include <array>
#include <cmath>

#include "tools/gltf_builder.h"

namespace sample {
namespace {

using Vector = std::array<float, 3>;
using Part = CharacterModel::Part;

using Builder = GltfBuilder;

/// A box on one bone, drawn with one of the model's parts.
struct Box {
    // Corners in the model's space at rest, with the depth centred on z = 0. The bone is a
    // position in the skin's list of joints, not a node's index: 1 is the spine, 2 the arm, 3 and
    // 4 the legs.
    float x0, y0, x1, y1, depth;
    std::uint8_t bone;
    Part part = Part::Body;
};

/// The six faces of a box, the front (+z, where the format has a model face) first, each as four corners in the
/// order that the format takes for a face seen from outside: counter-clockwise.
std::vector<std::array<Vector, 4>> Faces(const Box& box) {
    const float z0 = -box.depth / 2, z1 = box.depth / 2;
    // Each argument picks the low (0) or high (1) side of its axis.
    const auto corner = [&](int x, int y, int z) {
        return Vector{x ? box.x1 : box.x0, y ? box.y1 : box.y0, z ? z1 : z0};
    };
    return {
        {corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), corner(0, 0, 1)},  // front, +z
        {corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0)},  // back, -z
        {corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), corner(0, 0, 0)},  // -x
        {corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)},  // +x
        {corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0)},  // top
        {corner(0, 0, 1), corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1)},  // bottom
    };
}

/// A quarter turn about z, either way: the arm up or down.
std::vector<float> ArmTurn(float degrees) {
    // A quaternion (x, y, z, w) takes half the angle, hence 360 rather than 180. For 90 degrees it
    // is about (0, 0, 0.707, 0.707), which turns the arm from -x to -y, so down.
    const float half = degrees * 3.14159265f / 360;
    return {0, 0, std::sin(half), std::cos(half)};
}

// A turn about x: 30 degrees gives about (0.259, 0, 0, 0.966) and swings a hanging leg towards -z,
// behind him; -30 swings it forward.
std::vector<float> LegSwing(float degrees) {
    const float half = degrees * 3.14159265f / 360;
    return {std::sin(half), 0, 0, std::cos(half)};
}

}  // namespace

std::string CharacterModel::Text() {
    Builder b;

    // Each position is relative to the parent, and the returned index is what children, joints and
    // channels refer to.
    const int root = b.Node("Root", {}, -1);
    const int hips = b.Node("Hips", {0, 1, 0}, root);
    const int spine = b.Node("Spine", {0, 0.5, 0}, hips);
    const int arm = b.Node("Arm", {-0.35, 0.4, 0}, spine);
    const int legL = b.Node("LegL", {0.15, 0, 0}, hips);
    const int legR = b.Node("LegR", {-0.15, 0, 0}, hips);
    const std::vector<int> joints = {hips, spine, arm, legL, legR};
    // The same joints in the same order, but in the model's space: the arm's height is 1 + 0.5 +
    // 0.4 = 1.9. A moved node needs its entry here changed too, or the skin is bent at rest.
    const std::vector<std::vector<float>> jointWorld = {
        {0, 1, 0}, {0, 1.5f, 0}, {-0.35f, 1.9f, 0}, {0.15f, 1, 0}, {-0.15f, 1, 0}};

    // In the model's space the arm runs along -x from the shoulder; the front faces +z, as the format has it.
    const std::vector<Box> boxes = {{-0.2f, 1, 0.2f, 1.9f, 0.3f, 1},
                                    {-0.85f, 1.8f, -0.35f, 2.0f, 0.2f, 2},
                                    {0.05f, 0, 0.25f, 1, 0.2f, 3},
                                    {-0.25f, 0, -0.05f, 1, 0.2f, 4},
                                    {HEAD[0], HEAD[1], HEAD[2], HEAD[3], HEAD[4], 1, Part::Head},
                                    {-0.16f, 2.2f, 0.16f, 2.32f, 0.32f, 1, Part::Hair}};
    // Each part is a mesh of its own on a node of its own, all on the one skeleton; the body has the blend shape.
    for (const Part part : {Part::Body, Part::Head, Part::Hair}) {
        std::vector<float> positions, weights, smile, uvs;
        std::vector<std::uint8_t> bones;
        std::vector<std::uint16_t> indices;
        for (const Box& box : boxes) {
            if (box.part != part)
                continue;
            // Relies on Faces giving the front first.
            bool front = true;
            for (const std::array<Vector, 4>& face : Faces(box)) {
                // Faces share no vertices, since their picture coordinates differ. A box therefore
                // takes 24 vertices, and the body's four boxes take 96, with 144 indices.
                const auto first = static_cast<std::uint16_t>(positions.size() / 3);
                // The front of the head is the whole face picture, upright (the format's v runs down); the other
                // sides take a point of its brow.
                constexpr float FACE_UVS[] = {1, 1, 1, 0, 0, 0, 0, 1};
                for (std::size_t c = 0; c < face.size(); ++c) {
                    positions.insert(positions.end(), face[c].begin(), face[c].end());
                    // Each vertex follows a single bone at full weight; the format wants four
                    // slots, so the other three are zero.
                    bones.insert(bones.end(), {box.bone, 0, 0, 0});
                    weights.insert(weights.end(), {1, 0, 0, 0});
                    // Offsets from the rest position, not positions. The torso's vertices rise by
                    // 0.1 and the others stay, but each needs an entry, because a target has as
                    // many as the mesh has vertices.
                    smile.insert(smile.end(), {0, part == Part::Body && box.bone == 1 ? 0.1f : 0, 0});
                    uvs.insert(uvs.end(), {front ? FACE_UVS[c * 2] : 0.5f, front ? FACE_UVS[c * 2 + 1] : 0.05f});
                }
                // Two triangles that keep the face's winding; the second face of a mesh gives 4,
                // 5, 6 and 4, 6, 7.
                for (const int corner : {0, 1, 2, 0, 2, 3})
                    indices.push_back(static_cast<std::uint16_t>(first + corner));
                front = false;
            }
        }
        const int vertexCount = static_cast<int>(positions.size() / 3);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] =
            b.Add(positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertexCount);
        primitive.attributes["TEXCOORD_0"] = b.Add(uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, vertexCount);
        primitive.attributes["JOINTS_0"] =
            b.Add(bones, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, vertexCount);
        primitive.attributes["WEIGHTS_0"] =
            b.Add(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, vertexCount);
        primitive.indices = b.Add(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                  static_cast<int>(indices.size()), true);
        tinygltf::Mesh mesh;
        if (part == Part::Body) {
            primitive.targets.push_back(
                {{"POSITION", b.Add(smile, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertexCount)}});
            // The format has no field for a target's name, so by convention it goes into the
            // mesh's extras.
            mesh.extras = tinygltf::Value(tinygltf::Value::Object{
                {"targetNames", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(std::string("Smile"))})}});
        }
        // The materials are only added further down, so they must be added there in the order of
        // Part.
        primitive.material = static_cast<int>(part);
        mesh.name = PART_NAMES[static_cast<int>(part)];
        mesh.primitives.push_back(primitive);
        b.model.meshes.push_back(mesh);
    }

    // Cloth, skin and hair, none of them the metal that the format takes by default. The face takes make-up.
    const auto material = [&](const char* name, const float* color) {
        tinygltf::Material made;
        made.name = name;
        made.pbrMetallicRoughness.baseColorFactor = {color[0], color[1], color[2], 1};
        made.pbrMetallicRoughness.metallicFactor = 0;
        b.model.materials.push_back(made);
        // Valid only until the next material is added, since the vector may move its elements.
        return &b.model.materials.back();
    };
    material("Skin", TUNIC);
    material("Face", FACE)->extras = tinygltf::Value(tinygltf::Value::Object{{"face", tinygltf::Value(true)}});
    material("Hair", HAIR);

    std::vector<float> inverseBinds;
    // Joints have no rotation at rest, so the inverse is just a shift back by the joint's
    // position. Matrices are stored column by column, which puts the shift last: the arm's is
    // (0.35, -1.9, 0).
    for (const std::vector<float>& world : jointWorld)
        inverseBinds.insert(inverseBinds.end(),
                            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -world[0], -world[1], -world[2], 1});
    tinygltf::Skin skin;
    skin.name = "Skeleton";
    skin.joints = joints;
    skin.skeleton = hips;
    skin.inverseBindMatrices =
        b.Add(inverseBinds, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, static_cast<int>(joints.size()));
    b.model.skins.push_back(skin);

    for (const Part part : {Part::Body, Part::Head, Part::Hair}) {
        tinygltf::Node node;
        node.name = PART_NAMES[static_cast<int>(part)];
        // Meshes were added in the order of Part, so the part's value is also its mesh's index.
        node.mesh = static_cast<int>(part);
        node.skin = 0;
        b.model.nodes.push_back(node);
        // Hangs the node just added under the root, beside the skeleton.
        b.model.nodes[root].children.push_back(static_cast<int>(b.model.nodes.size() - 1));
    }

    tinygltf::Scene scene;
    scene.nodes = {root};
    scene.extras = tinygltf::Value(tinygltf::Value::Object{{"animator", tinygltf::Value(std::string(CONTROLLER))}});
    b.model.scenes.push_back(scene);
    b.model.defaultScene = 0;

    // Each animation: rotation channels on nodes, linear, keys at the given times.
    const auto animation = [&](const std::string& name, std::vector<float> times,
                               std::vector<std::pair<int, std::vector<float>>> channels,
                               std::vector<float> footsteps = {}) {
        tinygltf::Animation clip;
        clip.name = name;
        tinygltf::Value::Array events;
        for (const float time : footsteps)
            events.emplace_back(tinygltf::Value::Object{{"time", tinygltf::Value(static_cast<double>(time))},
                                                        {"functionName", tinygltf::Value(std::string(FOOTSTEP))},
                                                        {"intParameter", tinygltf::Value(FOOTSTEP_VOICE)}});
        // Clips without footsteps get no extras at all.
        if (!events.empty())
            clip.extras = tinygltf::Value(tinygltf::Value::Object{{"events", tinygltf::Value(std::move(events))}});
        // One accessor of key times serves all the clip's channels.
        const int input =
            b.Add(times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, static_cast<int>(times.size()));
        for (auto& [node, values] : channels) {
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            // The count comes from the times, so each channel must bring one quaternion, four
            // floats, for every key.
            sampler.output =
                b.Add(values, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, static_cast<int>(times.size()));
            sampler.interpolation = "LINEAR";
            clip.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            channel.sampler = static_cast<int>(clip.samplers.size() - 1);
            channel.target_node = node;
            channel.target_path = "rotation";
            clip.channels.push_back(channel);
        }
        b.model.animations.push_back(clip);
    };
    // Joins the keys' quaternions into the flat list that a sampler's output takes.
    const auto repeat = [](std::initializer_list<std::vector<float>> keys) {
        std::vector<float> values;
        for (const auto& key : keys)
            values.insert(values.end(), key.begin(), key.end());
        return values;
    };
    const std::vector<float> down = ArmTurn(90), up = ArmTurn(-90), sideways = ArmTurn(0);
    // Two equal keys hold a still pose for a second.
    animation("Idle", {0, 1}, {{arm, repeat({down, down})}});
    animation("Attack", {0, 1}, {{arm, repeat({up, up})}});
    animation("Wave", {0, 1}, {{arm, repeat({sideways, sideways})}});
    // The legs swing opposite to each other, and the first and last keys agree, so a loop has no
    // jump. For "Walk" the keys are at 0, 0.5 and 1 s with footsteps at 0.25 and 0.75 s, when the
    // legs pass each other. The arm is keyed too, as it would otherwise stick out as at rest.
    for (const auto& [name, length] : {std::pair{"Walk", 1.0f}, {"Run", 0.5f}})
        animation(name, {0, length / 2, length},
                  {{arm, repeat({down, down, down})},
                   {legL, repeat({LegSwing(30), LegSwing(-30), LegSwing(30)})},
                   {legR, repeat({LegSwing(-30), LegSwing(30), LegSwing(-30)})}},
                  {length / 4, length * 3 / 4});

    return b.Text();
}

}  // namespace sample
