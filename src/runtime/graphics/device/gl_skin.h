#pragma once

#include "runtime/graphics/device/gl_objects.h"

// Bone weights and matrices for skinned draws. Internal to the device.
namespace velk::gl {

/// The keyword under which shaders move vertices by bones.
inline constexpr const char* SKINNED_KEYWORD = "SKINNED";

/// Fills `buffer` with the mesh's bone weights and points attributes 3 (bones) and 4 (weights) at it, into the
/// bound vertex array. Without bone weights the attributes are switched off.
void UploadSkin(const Mesh& source, GLuint buffer);
/// Sets the program's "_Bones" from the draw's matrices.
void SetBones(const Program& program, const CommandBuffer::Draw& draw);

}  // namespace velk::gl
