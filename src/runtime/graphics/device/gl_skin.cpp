/*
 * Feeds skinned draws: the bone indices and weights of each vertex go into the mesh's vertex array
 * on upload, and the bone matrices into the program at each draw.
 */
#include "runtime/graphics/device/gl_skin.h"

#include <algorithm>

namespace velk::gl {

void UploadSkin(const Mesh& source, GLuint buffer) {
    const std::vector<BoneWeight>& weights = source.Data().skin.boneWeights;
    // The switch is stored in the vertex array, so a mesh that loses its weights must turn the
    // attributes off again.
    if (weights.empty()) {
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, std::span(weights).size_bytes(), weights.data(), GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(3);
    // Not normalized, so that bone 7 arrives as 7 and not as 7 / 255.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(BoneWeight),
                          reinterpret_cast<void*>(offsetof(BoneWeight, bones)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                          reinterpret_cast<void*>(offsetof(BoneWeight, weights)));
}

// The program must be in use, as uniforms are set on the current one. Draws without bones and
// programs that don't read the array are left alone.
void SetBones(const Program& program, const CommandBuffer::Draw& draw) {
    // Arrays are known by their plain name.
    static const PropertyId BONES = "_Bones";
    if (!draw.bones)
        return;
    const auto uniform = std::ranges::find(program.uniforms, BONES, &Program::Uniform::id);
    if (uniform == program.uniforms.end())
        return;
    const auto count = std::min<std::size_t>(draw.bones->size(), MeshSkin::MAX_BONES);
    glUniformMatrix4fv(uniform->location, static_cast<GLsizei>(count), GL_FALSE, &draw.bones->front().columns[0].x);
}

}  // namespace velk::gl
