/*
 * Drives two debug drawing helpers with the input: a convex volume filled from text, then
 * indicators until the bytes run out. FillVolume and Draw share one reader, so the second begins
 * where the first stopped. Bad point text may be refused with an exception, but sizes and point
 * counts must still hold. A run that gets through ends with one frame on a clock moved by hand.
 */
#include <algorithm>

#include "fuzz/support/input_reader.h"
#include "fuzz/support/step_clock.h"
#include "fuzz/support/target.h"
#include "runtime/graphics/components/line_strip_renderer.h"
#include "runtime/scene/frame_loop.h"
#include "tools/debug/drawing/convex_volumes_item.h"
#include "tools/debug/drawing/indicator_render.h"

namespace velk {
namespace {

/// Point text as a volume's file would give it: lines of "index text" for one volume of a signed point count.
void FillVolume(fuzz::InputReader& reader) {
    // A signed byte, so -128 to 127. Only a negative count may be refused; a count of 5 must give
    // 15 values.
    const int pointCount = static_cast<std::int8_t>(reader.Byte());
    std::optional<ConvexVolumesItem> item;
    try {
        item.emplace(pointCount, 0);
    } catch (const ArgumentOutOfRangeException&) {
        fuzz::Expect(pointCount < 0);
        return;
    }
    const std::size_t size = item->pointArray.size();
    fuzz::Expect(size == static_cast<std::size_t>(std::max(pointCount, 0)) * 3);
    for (int line = reader.Byte() % 8; line > 0 && !reader.input.empty(); --line) {
        // May be negative or past the volume's points; whether the text is taken or refused, the
        // array must keep its size.
        const int index = static_cast<std::int8_t>(reader.Byte());
        const std::size_t length = std::min<std::size_t>(reader.Byte() % 24, reader.input.size());
        const std::string text(AsText(reader.input.first(length)));
        reader.input = reader.input.subspan(length);
        try {
            item->AddPointData(text, index);
        } catch (const Exception&) {
        }
        fuzz::Expect(item->pointArray.size() == size);
    }
}

/// An indicator of any type with data of any shape.
void Draw(fuzz::InputReader& reader) {
    const auto type = static_cast<ERenderType>(static_cast<std::int8_t>(reader.Byte()));
    IndicatorData data;
    for (int count = reader.Byte() % 10; count > 0; --count) {
        if (reader.Byte() % 2)
            data.emplace_back(reader.Float());
        else
            data.emplace_back(Vector3{reader.Float(), reader.Float(), reader.Float()});
    }
    const Ref<IndicatorRender> render = IndicatorRender::Insctance();
    const auto indicator = render->DrawIndicator(type, data, reader.AColor(), reader.Float());
    const bool known = type == ERenderType::EBound || type == ERenderType::ECircle || type == ERenderType::ELine;
    fuzz::Expect(bool(indicator) == known);
    if (!indicator)
        return;
    const int points = indicator->LineStrip()->PositionCount();
    // Either no points at all or the full set for the type.
    fuzz::Expect(points == 0 || points == (type == ERenderType::EBound ? 17 : type == ERenderType::ECircle ? 25 : 2));
    render->RemoveRenderBase(indicator);
}

}  // namespace
}  // namespace velk

VELK_FUZZ_TARGET(input) {
    // Static, so time keeps moving forward from one input to the next.
    static velk::fuzz::StepClock clock;
    static const velk::Clock::Scope scope(clock);
    velk::fuzz::InputReader reader{input};
    velk::FillVolume(reader);
    // Ends because Draw reads at least its type byte.
    while (!reader.input.empty())
        velk::Draw(reader);
    clock.Advance();
    velk::FrameLoop::RunFrame();
}
