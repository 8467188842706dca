#pragma once

#include <string>

namespace sample {

/// The sample's first character as a glTF 2.0 model, written with the model library: a torso on "Root/Hips/Spine", a
/// right arm "Root/Hips/Spine/Arm" that sticks out sideways at rest, two legs, one skinned mesh with a blend shape
/// "Smile" on the torso, and the animations "Idle" (arm down), "Walk" and "Run" (legs swinging, arm down, 1 s and 0.5
/// s), "Attack" (arm up) and "Wave" (arm sideways). In the runtime's space, which mirrors the model's x, the arm points
/// along +x from the shoulder at (0.35, 1.9, 0); the torso spans x -0.2 to 0.2 and y 1 to 1.9.
struct CharacterModel {
    /// ".gltf" text with its buffer inside.
    static std::string Text();
};

}  // namespace sample
