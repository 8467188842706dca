#pragma once

#include "runtime/ui/graphics/graphic.h"

namespace velk {

/// Spreads the characters of its object's text, and keeps each line's alignment. Only line feeds end a line.
class UITextSpacing final : public MeshEffect {
public:
    /// A line's stretch of the triangle stream.
    struct Line {
        Line(int startVertexIndex, int characters);

        const int StartVertexIndex;
        const int VertexCount;
        const int EndVertexIndex;
    };

    void ModifyMesh(MeshData& mesh) override;

    /// Added between two characters, in local units.
    float Spacing = 1;
};

}  // namespace velk
