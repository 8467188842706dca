#include <hb.h>
#include <linebreak.h>

#include <unordered_map>

#include "base/text/format.h"
#include "bench/support/comparison.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/glyph_atlas.h"
#include "runtime/ui/text/linked_text.h"

namespace velk::bench {
namespace {

constexpr int LINES = 1000;

/// 1,000 lines of chat, each its own text, with a sprite in every third line.
struct Chat {
    Chat() {
        const auto asset = MakeRef<SpriteAtlas>();
        asset->texture = MakeRef<Texture2D>(16, 16);
        asset->sprites.Add("smile", {{0, 0, 16, 16}});
        const Ref<Transform> root = SceneObject::Create()->AddComponent<Canvas>()->GetTransform();
        for (int i = 0; i < LINES; ++i) {
            const Ref<UiRect> area = UiRect::Create("Line", root);
            area->SetSizeDelta({300, 40});
            const Ref<LinkedText> text = area->GetSceneObject()->AddComponent<LinkedText>();
            text->SetSpriteAsset(asset);
            texts.push_back(text);
            const std::string said =
                Format("Player{0}: 今天一起去打副本吗？ AV wave {1}", i, i % 3 == 0 ? "<sprite name=smile>" : "ok");
            lines.push_back(said);
            plain.push_back(Format("Player{0}: 今天一起去打副本吗？ AV wave {1}", i, i % 3 == 0 ? "\uFFFC" : "ok"));
        }
    }

    std::vector<Ref<LinkedText>> texts;
    std::vector<std::string> lines;
    /// The same lines as the shaper reads them.
    std::vector<std::string> plain;
};

/// What the lines cost with the shaper and the line breaker called directly, on the system's font.
void ShapeDirectly(const std::vector<std::string>& lines) {
    static hb_buffer_t* const buffer = hb_buffer_create();
    static const bool initialised = (init_linebreak(), true);
    (void)initialised;
    std::vector<char> breaks;
    for (const std::string& line : lines) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(Typeface::Of({}).Shaper(), buffer, nullptr, 0);
        breaks.resize(line.size());
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(line.data()), line.size(), nullptr, breaks.data());
        benchmark::DoNotOptimize(breaks.data());
    }
}

/// The lines shaped once, as a fade by hand would keep them: each glyph's number and pen place, in ems.
struct ShapedLines {
    struct Glyph {
        std::uint32_t index;
        Vector2 pen;
    };

    explicit ShapedLines(const std::vector<std::string>& lines) {
        hb_buffer_t* const buffer = hb_buffer_create();
        const float perEm = 1.0f / static_cast<float>(hb_face_get_upem(hb_font_get_face(Typeface::Of({}).Shaper())));
        for (const std::string& line : lines) {
            hb_buffer_clear_contents(buffer);
            hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(Typeface::Of({}).Shaper(), buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
            std::vector<Glyph>& glyphs = shaped.emplace_back();
            float x = 0;
            for (unsigned i = 0; i < count; ++i) {
                glyphs.push_back({infos[i].codepoint,
                                  {x + static_cast<float>(positions[i].x_offset) * perEm,
                                   static_cast<float>(positions[i].y_offset) * perEm}});
                x += static_cast<float>(positions[i].x_advance) * perEm;
                cells.try_emplace(infos[i].codepoint, Rect{0.1f, -0.2f, 0.5f, 0.9f});
            }
        }
        hb_buffer_destroy(buffer);
        meshes.resize(lines.size());
    }

    /// Each line's quads built again in `color`: a cell looked up for each glyph, as an atlas does.
    void Build(Color32 color, float size) {
        for (std::size_t line = 0; line < shaped.size(); ++line) {
            MeshData& mesh = meshes[line];
            mesh.vertices.clear();
            mesh.indices.clear();
            for (const Glyph& glyph : shaped[line]) {
                const Rect cell = cells.find(glyph.index)->second;
                const Vector2 low = (glyph.pen + cell.Min()) * size, high = (glyph.pen + cell.Max()) * size;
                const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.insert(
                    mesh.vertices.end(),
                    {Vertex{{low.x, low.y, 0}, color, {0, 0}}, Vertex{{low.x, high.y, 0}, color, {0, 1}},
                     Vertex{{high.x, high.y, 0}, color, {1, 1}}, Vertex{{high.x, low.y, 0}, color, {1, 0}}});
                mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
            }
            benchmark::DoNotOptimize(mesh.vertices.data());
        }
    }

    std::vector<std::vector<Glyph>> shaped;
    std::unordered_map<std::uint32_t, Rect> cells;
    std::vector<MeshData> meshes;
};

}  // namespace

VELK_BENCHMARK(TextShape) {
    Chat chat;
    int turn = 0;
    // Each turn gives every line a new width, so that it is laid out again.
    const auto layOut = [&] {
        const float width = 300 + static_cast<float>(++turn % 2);
        for (const Ref<LinkedText>& text : chat.texts) {
            text->GetUiRect()->SetSizeDelta({width, 40});
            benchmark::DoNotOptimize(text->GetLayout().size);
        }
    };
    for (int i = 0; i < LINES; ++i)
        chat.texts[i]->SetText(chat.lines[i]);
    Compare({.target = 1.3}, layOut, [&] { ShapeDirectly(chat.plain); });

    const auto again = [&] {
        for (const Ref<LinkedText>& text : chat.texts)
            benchmark::DoNotOptimize(text->GetLayout().size);
    };
    Compare({.target = 0.05, .noAllocation = true}, again, [&] { ShapeDirectly(chat.plain); });
}

// A fade: every line takes a new alpha each turn and builds its mesh again, against the same lines' quads built by
// hand in the new colour from glyphs shaped once.
VELK_BENCHMARK(TextFade) {
    Chat chat;
    for (int i = 0; i < LINES; ++i) {
        chat.texts[i]->SetText(chat.lines[i]);
        chat.texts[i]->GetMesh();
    }
    int turn = 0;
    const auto fade = [&] {
        const float alpha = static_cast<float>(++turn % 50) / 50;
        for (const Ref<LinkedText>& text : chat.texts) {
            text->SetColor(Color(1, 1, 1, alpha));
            benchmark::DoNotOptimize(text->GetMesh().vertices.data());
        }
    };
    ShapedLines kept(chat.plain);
    int byHand = 0;
    Compare({.target = 1.5}, fade,
            [&] { kept.Build(Color32::From(Color(1, 1, 1, static_cast<float>(++byHand % 50) / 50)), 14); });
}

}  // namespace velk::bench
