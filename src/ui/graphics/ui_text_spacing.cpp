/*
 * Shifts each character of a text mesh sideways by its column in the line. LinesOf derives the
 * vertex ranges from the text's layout, so the mesh must hold the drawn characters in that same
 * order.
 */
#include "ui/graphics/ui_text_spacing.h"

#include "base/reflection/describe.h"
#include "runtime/ui/text/text.h"

namespace velk {
namespace {

constexpr int VERTICES_A_CHARACTER = 6;

/// Of the characters that are drawn: markup has no vertices.
std::vector<UITextSpacing::Line> LinesOf(const Text& text) {
    std::vector<int> lengths{0};
    for (const TextLayout& layout = text.GetLayout(); const StyledCharacter& one : layout.text.characters) {
        if (one.character == '\n')
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    std::vector<UITextSpacing::Line> lines;
    // Ends are inclusive: lines of two and one characters cover 0 to 11 and 12 to 17. An empty
    // line ends one before its start, so it moves nothing.
    for (const int length : lengths)
        lines.emplace_back(lines.empty() ? 0 : lines.back().EndVertexIndex + 1, length);
    return lines;
}

}  // namespace

VELK_REGISTER_TYPE(UITextSpacing, "UITextSpacing").Base<MeshEffect>().Field("Spacing", &UITextSpacing::Spacing);

UITextSpacing::Line::Line(int startVertexIndex, int characters)
    : StartVertexIndex(startVertexIndex),
      VertexCount(characters * VERTICES_A_CHARACTER),
      EndVertexIndex(StartVertexIndex + VertexCount - 1) {}

void UITextSpacing::ModifyMesh(MeshData& mesh) {
    const Ref<Text> text = GetSceneObject()->GetComponent<Text>();
    if (!IsActiveAndEnabled() || mesh.vertices.empty() || !text)
        return;
    const float alignment = AlignmentFraction(text->GetAlignment(), 0);
    const std::vector<Vertex> stream = mesh.TriangleStream();

    for (const Line& line : LinesOf(*text)) {
        // With a fraction of 0.5, a spacing of 2 and three characters this is 2; the shifts are
        // -2, 0 and 2, and the line stays centred.
        const float pullBack = alignment * Spacing * (line.VertexCount / VERTICES_A_CHARACTER - 1);
        for (int i = line.StartVertexIndex; i <= line.EndVertexIndex && i < std::ssize(stream); ++i) {
            const int column = (i - line.StartVertexIndex) / VERTICES_A_CHARACTER;
            // Corners shared by a quad's triangles come up twice. Reading from the copy makes the
            // second write repeat the first instead of adding to it.
            mesh.vertices[mesh.indices[i]].position.x = stream[i].position.x + (Spacing * column - pullBack);
        }
    }
}

}  // namespace velk
