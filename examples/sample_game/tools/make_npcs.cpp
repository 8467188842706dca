// usage: sample_npcs CONTENT_FOLDER
// Writes the valley's other actors into the folder: two kinds of villager, each at three levels of detail built of
// boxes (the two finest with limbs that walk, wave and bow), their animator controller and clips, and their two acts.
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
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/mesh_text.h"

namespace {

using velk::Json;
using velk::Vector3;

constexpr const char* BOX = "Npc_Box.mesh";
constexpr const char* CONTROLLER = "Npc.controller";

struct Kind {
    const char* name;
    const char* clothes;
    const char* skin;
};
constexpr Kind KINDS[] = {{"Villager", "#4F7A3A", "#E0B48C"}, {"Pilgrim", "#8A5A2B", "#D6A37E"}};

void Write(const std::string& path, const std::string& text) {
    velk::File::Replace(path, velk::AsBytes(text));
}

/// A cube of side 1 round the origin, each face lit by its own normal.
std::string BoxMesh() {
    velk::MeshData box;
    for (const Vector3 normal : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0),
                                 Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        const Vector3 u = std::abs(normal.y) > 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Vector3::Cross(normal, u);
        std::vector<Vector3> corners = {normal - u - v, normal - u + v, normal + u + v, normal + u - v};
        // Clockwise seen from outside, as the renderer has it.
        if (Vector3::Dot(Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0)
            std::swap(corners[1], corners[3]);
        velk::Vertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {corners[static_cast<std::size_t>(i)] * 0.5f, {255, 255, 255, 255}, {}, normal};
        box.AddQuad(quad[0], quad[1], quad[2], quad[3]);
    }
    return velk::MeshText::Write(box);
}

std::string Material(const char* colour) {
    return Json(Json::Object{{"shader", "Standard"}, {"colors", Json::Object{{"_Color", colour}}}}).ToJson();
}

Json Array(Vector3 v) {
    return Json::Array{v.x, v.y, v.z};
}

/// A box of `size` whose centre is at `centre` below its joint.
Json Part(const std::string& name, Vector3 joint, Vector3 centre, Vector3 size, const std::string& material,
          Json::Array children = {}) {
    children.push_back(Json::Object{
        {"name", name + "Box"},
        {"position", Array(centre)},
        {"scale", Array(size)},
        {"components",
         Json::Array{Json::Object{{"$type", "MeshRenderer"}, {"mesh", BOX}, {"materials", Json::Array{material}}}}}});
    return Json::Object{{"name", name}, {"position", Array(joint)}, {"children", std::move(children)}};
}

/// Levels 0 and 1: legs and arms on joints, an upper body that bows at the hips, and the animator; level 0 has a
/// head of its own, level 1 a taller body in its place.
std::string Jointed(const Kind& kind, int level) {
    const std::string clothes = std::string(kind.name) + "_Clothes.mat", skin = std::string(kind.name) + "_Skin.mat";
    Json::Array upper = {
        Part("ArmL", {-0.3f, 0.75f, 0}, {0, -0.33f, 0}, {0.12f, 0.66f, 0.12f}, clothes),
        Part("ArmR", {0.3f, 0.75f, 0}, {0, -0.33f, 0}, {0.12f, 0.66f, 0.12f}, clothes),
    };
    if (level == 0) {
        upper.push_back(Part("Body", {0, 0, 0}, {0, 0.4f, 0}, {0.46f, 0.8f, 0.28f}, clothes));
        upper.push_back(Part("Head", {0, 0.8f, 0}, {0, 0.17f, 0}, {0.26f, 0.3f, 0.26f}, skin));
    } else {
        upper.push_back(Part("Body", {0, 0, 0}, {0, 0.55f, 0}, {0.46f, 1.1f, 0.28f}, clothes));
    }
    const Json::Array parts = {
        Part("LegL", {-0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.16f, 0.9f, 0.16f}, clothes),
        Part("LegR", {0.12f, 0.9f, 0}, {0, -0.45f, 0}, {0.16f, 0.9f, 0.16f}, clothes),
        Json::Object{{"name", "Upper"}, {"position", Json::Array{0, 0.9f, 0}}, {"children", std::move(upper)}},
    };
    const std::string name = level == 0 ? std::string(kind.name) : std::string(kind.name) + "_lod01";
    return Json(Json::Object{
                    {"name", name},
                    {"components", Json::Array{Json::Object{{"$type", "Animator"}, {"controller", CONTROLLER}}}},
                    {"children", parts}})
        .ToJson();
}

/// Level 2: one still box.
std::string Coarsest(const Kind& kind) {
    const std::string clothes = std::string(kind.name) + "_Clothes.mat";
    return Json(Json::Object{
                    {"name", std::string(kind.name) + "_lod02"},
                    {"children", Json::Array{Part("Figure", {0, 0, 0}, {0, 0.95f, 0}, {0.5f, 1.9f, 0.3f}, clothes)}}})
        .ToJson();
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_npcs CONTENT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Write(folder + "/" + BOX, BoxMesh());
    for (const Kind& kind : KINDS) {
        const std::string name = kind.name;
        Write(folder + "/" + name + "_Clothes.mat", Material(kind.clothes));
        Write(folder + "/" + name + "_Skin.mat", Material(kind.skin));
        Write(folder + "/" + name + ".prefab", Jointed(kind, 0));
        Write(folder + "/" + name + "_lod01.prefab", Jointed(kind, 1));
        Write(folder + "/" + name + "_lod02.prefab", Coarsest(kind));
    }
    WriteClips(folder);
    Write(folder + "/" + CONTROLLER, Controller());
    velk::File::Replace(folder + "/Npc_Wave.bytes", Act("Wave", 2, false));
    velk::File::Replace(folder + "/Npc_Bow.bytes", Act("Bow", 1.6f, true));
}
