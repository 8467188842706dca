#pragma once

#include <string>

namespace sample {

/// The sample's first character as a glTF 2.0 model, written with the model library: boxes for a torso on
/// "Root/Hips/Spine", a right arm "Root/Hips/Spine/Arm" that sticks out sideways at rest and two legs, in the skinned
/// mesh "Body" with a blend shape "Smile" on the torso; a head "Head" whose material is a face (its extras say so),
/// the whole face picture on its front; hair "Hair" on top; an animator on the template's root; and the animations
/// "Idle" (arm down), "Walk" and "Run" (legs swinging, arm down, 1 s and 0.5 s, a footstep a quarter and three
/// quarters in), "Attack" (arm up) and "Wave" (arm sideways). He faces +z. In the runtime's space, which mirrors the
/// model's x, the arm points along +x from the shoulder at (0.35, 1.9, 0); the torso spans x -0.2 to 0.2, y 1 to 1.9
/// and z -0.15 to 0.15.
struct CharacterModel {
    /// The parts, in the order of their meshes, nodes and materials ("Skin", "Face", "Hair").
    enum class Part { Body, Head, Hair };
    static constexpr const char* PART_NAMES[] = {"Body", "Head", "Hair"};
    /// The head's box: x from, y from, x to, y to, and its depth about z = 0.
    static constexpr float HEAD[5] = {-0.15f, 1.9f, 0.15f, 2.25f, 0.3f};
    /// The animator on the template's root plays this controller.
    static constexpr const char* CONTROLLER = "Hero.controller";
    /// "Walk" and "Run" call this method with the footstep's row of the Voice table, at each step.
    static constexpr const char* FOOTSTEP = "PlayFootStepSound";
    static constexpr int FOOTSTEP_VOICE = 2;
    /// The one material's colour, in the format's linear terms: a red that neither grass, sky nor water shows,
    /// about (0.85, 0.19, 0.15) on the screen in full light.
    static constexpr float TUNIC[3] = {0.69f, 0.03f, 0.02f};
    /// The face's and the hair's colours, linear too.
    static constexpr float FACE[3] = {0.8f, 0.5f, 0.36f};
    static constexpr float HAIR[3] = {0.05f, 0.03f, 0.02f};

    /// ".gltf" text with its buffer inside.
    static std::string Text();
};

}  // namespace sample
