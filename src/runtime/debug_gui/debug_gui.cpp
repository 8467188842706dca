/*
 * Runs an immediate-mode GUI on Dear ImGui. At the canvas stage of a frame, RunPass hands ImGui
 * the pointer and the screen size, calls the subscribed handlers, whose controls go into one
 * full-screen window, and converts ImGui's draw lists to meshes; at the end of the frame Draw
 * issues them. One shared Gui object carries the context, the scroll view stack, the recorded
 * controls and the batches between these steps. Controls may only be drawn during a pass, and
 * ImGui itself is started by the first pass that has a handler.
 */
#include "runtime/debug_gui/debug_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <set>

#include "base/errors.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"
#include "runtime/system/settings.h"
#include "runtime/ui/text/glyph_atlas.h"

namespace velk {
namespace {

constexpr float FONT_SIZE = 20;
constexpr float SKIN_SCROLLBAR = 16;

// In screen pixels from the top left, as ImGui counts them.
struct Pointer {
    Vector2 position;
    bool down = false;
};

struct Batch {
    Ref<Mesh> mesh;
    /// Left, top, right, bottom, in screen pixels from the top left.
    Vector4 clip;
};

struct ScrollView {
    /// From the content's coordinates to the screen's.
    Vector2 shift;
};

struct Gui {
    ImGuiContext* context = nullptr;
    Action<> handlers;
    bool inPass = false;
    // During a pass the first entry is the screen itself, with no shift, so Place finds an entry
    // outside any scroll view too.
    std::vector<ScrollView> scrollViews;
    // The controls of the pass under way. They change places with `drawn` when it ends, so that
    // queries see a complete pass.
    std::vector<DebugGui::Control> drawing;
    std::vector<DebugGui::Control> drawn;
    // Pointer states still to be played, one for each pass.
    std::deque<Pointer> injected;
    Pointer pointer;
    Bytes fontFile;
    /// Characters drawn that the glyph atlas lacked; it is built again with them before the next pass.
    std::set<ImWchar> drawnGlyphs;
    bool glyphsMissing = false;
    // ImGui keeps only a pointer to these ranges, so they have to live until the atlas is built.
    ImVector<ImWchar> glyphRanges;
    Ref<Texture2D> font;
    Ref<Material> material;
    // A pool that the passes reuse; it grows to the largest number of batches a pass has needed.
    std::vector<Ref<Mesh>> meshes;
    std::vector<Batch> batches;
};

Gui& TheGui() {
    static Immortal<Gui> gui;
    return *gui;
}

ImVec2 ToIm(Vector2 v) {
    return {v.x, v.y};
}

// The tint multiplies alpha as well: a button's 0.85 under a tint of alpha 0.5 is drawn at 0.425.
ImU32 Tinted(ImGuiCol colour) {
    const ImVec4 base = ImGui::GetStyle().Colors[colour];
    const Color tint = DebugGui::color;
    return ImGui::ColorConvertFloat4ToU32({base.x * tint.r, base.y * tint.g, base.z * tint.b, base.w * tint.a});
}

void ReadFontFile(Gui& gui) {
    const std::string path = Settings::Get("ui.font", SYSTEM_FONT_FILE);
    try {
        // A failed read leaves the bytes as they were; if they are empty, BuildFont takes ImGui's
        // built-in font.
        gui.fontFile = File::ReadBytes(path);
    } catch (const Exception& error) {
        Log::Warning(Format("The debug GUI can't read its font, and draws Latin letters only: {0}", error.Message()));
    }
}

/// The glyph atlas of Latin, the common Chinese characters and every other character drawn so far. Only between
/// passes: the pass's draw lists refer to the atlas.
void BuildFont(Gui& gui) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    for (const ImWchar c : gui.drawnGlyphs)
        ranges.AddChar(c);
    // BuildRanges appends and closes with a 0. Left in place, the old ranges would end the list at
    // their own 0, before the new characters.
    gui.glyphRanges.clear();
    ranges.BuildRanges(&gui.glyphRanges);
    gui.glyphsMissing = false;

    ImFontConfig config;
    // One sample a pixel and whole-pixel advances suit the point filter set below: texels and
    // screen pixels match one to one.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    // The atlas only reads the file's bytes, which stay with the GUI.
    config.FontDataOwnedByAtlas = false;
    if (gui.fontFile.empty() ||
        !io.Fonts->AddFontFromMemoryTTF(gui.fontFile.data(), static_cast<int>(gui.fontFile.size()), FONT_SIZE, &config,
                                        gui.glyphRanges.Data)) {
        // Without a size, ImGui's built-in font would come at its own smaller one, while the
        // slider and the wheel reckon with FONT_SIZE.
        config.SizePixels = FONT_SIZE;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call also builds the atlas if needed. The pixels belong to the atlas, so they are
    // copied before ClearTexData frees them.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // Kept in the atlas's own row order: the first row lands where v is 0, which is where the atlas's texture
    // coordinates expect it.
    Bitmap bitmap = Bitmap::OfSize(width, height);
    std::memcpy(bitmap.pixels.data(), pixels, bitmap.pixels.size() * sizeof(Color32));
    gui.font = MakeRef<Texture2D>(bitmap);
    gui.font->filterMode = FilterMode::Point;
    // The id is a bare pointer that keeps nothing alive; `gui.font` owns the texture, and Draw
    // binds it from there.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(gui.font.Get()));
    io.Fonts->ClearTexData();
}

void SetStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    // Without padding or border, the full-screen window's clip rectangle reaches the edges of the
    // screen.
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.WindowRounding = 0;
    style.FrameRounding = 3;
    style.ScrollbarSize = SKIN_SCROLLBAR;
    // Neutral greys, so that a tint shows as itself.
    style.Colors[ImGuiCol_Button] = {0.32f, 0.32f, 0.32f, 0.85f};
    style.Colors[ImGuiCol_ButtonHovered] = {0.45f, 0.45f, 0.45f, 0.9f};
    style.Colors[ImGuiCol_ButtonActive] = {0.6f, 0.6f, 0.6f, 1};
    style.Colors[ImGuiCol_FrameBg] = {0.25f, 0.25f, 0.25f, 0.85f};
    style.Colors[ImGuiCol_FrameBgHovered] = {0.35f, 0.35f, 0.35f, 0.9f};
    style.Colors[ImGuiCol_FrameBgActive] = {0.45f, 0.45f, 0.45f, 1};
    style.Colors[ImGuiCol_SliderGrab] = {0.8f, 0.8f, 0.8f, 1};
    style.Colors[ImGuiCol_SliderGrabActive] = {1, 1, 1, 1};
    style.Colors[ImGuiCol_Text] = {1, 1, 1, 1};
    style.Colors[ImGuiCol_ScrollbarBg] = {0.2f, 0.2f, 0.2f, 0.6f};
    style.Colors[ImGuiCol_ScrollbarGrab] = {0.5f, 0.5f, 0.5f, 1};
    style.Colors[ImGuiCol_ScrollbarGrabHovered] = {0.65f, 0.65f, 0.65f, 1};
    style.Colors[ImGuiCol_ScrollbarGrabActive] = {0.8f, 0.8f, 0.8f, 1};
}

// The handlers and the font's bytes stay. With the context null, the next pass that has a handler
// starts everything again; with no batches, Draw has nothing to issue until then.
void ShutDown() {
    Gui& gui = TheGui();
    if (gui.context)
        ImGui::DestroyContext(gui.context);
    gui.context = nullptr;
    gui.font = {};
    gui.material = {};
    gui.meshes.clear();
    gui.batches.clear();
}

void Draw(RenderContext& context);

void Start(Gui& gui) {
    IMGUI_CHECKVERSION();
    gui.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes neither a settings file nor a log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    SetStyle();
    ReadFontFile(gui);
    // Needs the context for its atlas and the bytes that ReadFontFile has just loaded.
    BuildFont(gui);
    gui.material = MakeRef<Material>(Shader::Find("UI/Default"));
    // Once, though a shutdown and a new pass start it again.
    RenderPipeline::EndFrame -= &Draw;
    RenderPipeline::EndFrame += &Draw;
    Rendering::Start();
    FrameLoop::Subscribe(FrameStage::Shutdown, &ShutDown);
}

/// The first finger on the screen, else the mouse. Real input counts from the bottom: a finger from the bottom edge
/// (0) to the top one (the screen's height), the mouse by pixel rows (the top one being the height less 1).
Pointer ReadPointer(Gui& gui) {
    // Injected states go before real input and are used up one a pass, because ImGui notices a
    // press or release only as a change between two frames.
    if (!gui.injected.empty()) {
        const Pointer next = gui.injected.front();
        gui.injected.pop_front();
        return next;
    }
    const auto height = static_cast<float>(Screen::Height);
    // A finger that has ended or been cancelled still gives its place but counts as up, so the
    // release happens where it left the screen.
    const std::span<const Touch> touches = Input::Touches();
    // A touch pad's finger is not on the screen: it moves the mouse.
    if (const auto touch = std::ranges::find(touches, false, &Touch::indirect); touch != touches.end())
        return {{touch->position.x, height - touch->position.y},
                touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled};
    if (Input::HasMouse()) {
        // On a screen 1080 high, the mouse's top row 1079 becomes 0 and its bottom row 0 becomes
        // 1079.
        const Vector2 mouse = Input::MousePosition();
        return {{mouse.x, height - 1 - mouse.y}, Input::Of(MouseButton::Left).held};
    }
    // Without a finger or a mouse the pointer rests where it was, released, so no control stays
    // held.
    return {gui.pointer.position, false};
}

void BeginPass(Gui& gui) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Screen::Width), static_cast<float>(Screen::Height)};
    // ImGui requires a positive time step after its first frame, and a frame's own time may be 0.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    // Asked before ReadPointer, which may take the last injected state out of the queue; the real
    // wheel would then mix with it.
    const bool injected = !gui.injected.empty();
    gui.pointer = ReadPointer(gui);
    io.MousePos = ToIm(gui.pointer.position);
    io.MouseDown[0] = gui.pointer.down;
    io.MouseWheel = injected ? 0 : Input::WheelSteps().y;
    io.MouseWheelH = injected ? 0 : Input::WheelSteps().x;

    // NewFrame works out hovering and clicks from the fields set above, so they have to be
    // complete by now.
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    // The window only carries the controls: it has no look of its own, can't be moved and leaves
    // the wheel to BeginScrollView.
    constexpr ImGuiWindowFlags SCREEN = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                        ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin("##screen", nullptr, SCREEN);
    gui.scrollViews.assign(1, ScrollView{});
    gui.drawing.clear();
    // A tint left by the last pass ends here. Within a pass it carries over from one handler to
    // the next.
    DebugGui::color = Color::White();
    gui.inPass = true;
}

// Going through EndScrollView takes ImGui's clip rectangle off together with each entry, so the
// two stacks stay level.
void CloseScrollViewsAbove(Gui& gui, std::size_t depth) {
    while (gui.scrollViews.size() > depth)
        DebugGui::EndScrollView();
}

/// Each command becomes a mesh of its own, holding only the vertices that it uses.
void Convert(Gui& gui, const ImDrawData& data) {
    gui.batches.clear();
    MeshData mesh;
    std::size_t used = 0;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *data.CmdLists[list];
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            // Such commands hold no triangles to draw.
            if (command.UserCallback || command.ElemCount == 0)
                continue;
            const ImDrawIdx* indices = drawList.IdxBuffer.Data + command.IdxOffset;
            // If a command's indices run from 40 to 43, only those four vertices are copied and
            // the indices are rebased to 0..3.
            const auto [low, high] = std::minmax_element(indices, indices + command.ElemCount);
            mesh.Clear();
            for (unsigned v = *low; v <= *high; ++v) {
                const ImDrawVert& vertex = drawList.VtxBuffer[static_cast<int>(command.VtxOffset + v)];
                // ImGui's default packing has red in the lowest byte and alpha in the highest.
                const ImU32 c = vertex.col;
                mesh.vertices.push_back(
                    {.position = {vertex.pos.x, vertex.pos.y, 0},
                     .color = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                               static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)},
                     .uv = {vertex.uv.x, vertex.uv.y}});
            }
            for (unsigned i = 0; i < command.ElemCount; ++i)
                mesh.indices.push_back(indices[i] - *low);
            if (used == gui.meshes.size())
                gui.meshes.push_back(MakeRef<Mesh>());
            const Ref<Mesh>& target = gui.meshes[used++];
            target->SetData(mesh);
            const ImVec4 clip = command.ClipRect;
            gui.batches.push_back({target, {clip.x, clip.y, clip.z, clip.w}});
        }
    }
}

void EndPass(Gui& gui) {
    // Has to happen while `inPass` is still set, since EndScrollView throws outside a pass, and
    // before End closes the window that the clip rectangles belong to.
    CloseScrollViewsAbove(gui, 1);
    ImGui::End();
    gui.inPass = false;
    ImGui::Render();
    Convert(gui, *ImGui::GetDrawData());
    // The old list goes to `drawing`, where the next BeginPass clears it and reuses its storage.
    gui.drawn.swap(gui.drawing);
}

void RunPass() {
    Gui& gui = TheGui();
    // Once the last handler has gone, the batches must go too, or Draw would show the final
    // picture on each later frame.
    if (!gui.handlers) {
        gui.batches.clear();
        gui.drawn.clear();
        return;
    }
    if (!gui.context)
        Start(gui);
    ImGui::SetCurrentContext(gui.context);
    // No draw list is being filled at this point, so the atlas can be replaced.
    if (gui.glyphsMissing)
        BuildFont(gui);
    BeginPass(gui);
    gui.handlers.ForEach([&](const Action<>& handler) {
        // A handler may return or fail with scroll views open. They are closed down to its
        // starting depth, or the next handler would draw shifted and clipped.
        const std::size_t depth = gui.scrollViews.size();
        Log::Guard(handler);
        CloseScrollViewsAbove(gui, depth);
    });
    EndPass(gui);
}

void Draw(RenderContext& context) {
    Gui& gui = TheGui();
    if (gui.batches.empty() || !gui.material)
        return;
    static const PropertyId MAIN_TEXTURE = "_MainTex", CLIPS = "_CanvasClips", SPACE = "_WorldToCanvas",
                            CLIP_RECT = "_CanvasClipRect";
    CommandBuffer buffer;
    buffer.SetRenderTarget({});
    // Pixels from the top left onto the clip space's square, y upwards.
    const Vector3 pixelToClip(2.0f / static_cast<float>(Screen::Width), -2.0f / static_cast<float>(Screen::Height), 1);
    // On a screen of 1920 by 1080, pixel (0, 0) lands at (-1, 1), (960, 540) at (0, 0) and (1920,
    // 1080) at (1, -1).
    buffer.commands.emplace_back(CommandBuffer::SetViewProjection{Matrix4::TRS({-1, 1, 0}, {}, pixelToClip)});
    // The batches keep ImGui's order, so what was drawn later covers what was drawn earlier.
    for (const Batch& batch : gui.batches) {
        CommandBuffer::Draw draw{.mesh = batch.mesh, .material = gui.material};
        draw.properties.SetTexture(MAIN_TEXTURE, gui.font);
        draw.properties.SetFloat(CLIPS, 1);
        draw.properties.SetMatrix(SPACE, Matrix4());
        draw.properties.SetVector(CLIP_RECT, batch.clip);
        buffer.commands.emplace_back(std::move(draw));
    }
    context.ExecuteCommandBuffer(std::move(buffer));
}

// Place relies on this check: outside a pass there may be no scroll view entry and no ImGui window
// to draw in.
void RequirePass() {
    if (!TheGui().inPass)
        throw InvalidOperationException("Debug GUI controls can only be drawn inside the GUI pass.");
}

/// Places the next item at `rect`'s corner, in the coordinates of the innermost scroll view's content, and gives
/// its place on the screen.
Rect Place(const Rect& rect) {
    const Vector2 screen = rect.Min() + TheGui().scrollViews.back().shift;
    ImGui::SetCursorScreenPos(ToIm(screen));
    return {screen.x, screen.y, rect.width, rect.height};
}

// Takes the rectangle on the screen, in the same coordinates as the injected pointer, so a
// recorded control's centre can be clicked as it is.
void Record(DebugGui::Control::Kind kind, std::string_view text, const Rect& rect, float value = 0) {
    TheGui().drawing.push_back({kind, std::string(text), rect, value, DebugGui::color});
}

/// An id from the place, so that equal labels elsewhere don't share one.
void PushPlaceId(const Rect& rect) {
    // Quarter pixels still tell places apart: 10 gives 40 and 10.25 gives 41. Callers pass the
    // rectangle before scrolling, so a control keeps its id while its view scrolls.
    ImGui::PushID(static_cast<int>(rect.x * 4));
    ImGui::PushID(static_cast<int>(rect.y * 4));
}

void PopPlaceId() {
    ImGui::PopID();
    ImGui::PopID();
}

/// Notes the characters of `text` that the atlas lacks, once each, for the atlas of the next pass.
void AskForGlyphs(Gui& gui, const char* begin, const char* end) {
    const ImFont& font = *ImGui::GetFont();
    while (begin < end) {
        unsigned int c = 0;
        begin += ImTextCharFromUtf8(&c, begin, end);
        // `second` is true only the first time a character is asked for. One that the font itself
        // lacks therefore causes a single rebuild, not one before each pass.
        if (c <= IM_UNICODE_CODEPOINT_MAX && !font.FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
            gui.drawnGlyphs.insert(static_cast<ImWchar>(c)).second)
            gui.glyphsMissing = true;
    }
}

/// Text centred in `rect`, or from its left with `centred` false, clipped to it.
void DrawText(const Rect& rect, std::string_view text, bool centred) {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    AskForGlyphs(TheGui(), begin, end);
    const ImVec2 size = ImGui::CalcTextSize(begin, end);
    const ImVec2 min = ToIm(rect.Min()), max = ToIm(rect.Max());
    // In a rectangle 100 wide, text 60 wide starts 20 in. Text 140 wide starts at the left edge,
    // so the clip cuts only its end.
    const ImVec2 at = centred ? ImVec2(std::max(min.x, min.x + (rect.width - size.x) / 2),
                                       min.y + std::max(0.0f, (rect.height - size.y) / 2))
                              : min;
    // `true` intersects with the clip already in force, so text in a scroll view is cut at the
    // view's edge as well.
    list.PushClipRect(min, max, true);
    list.AddText(at, Tinted(ImGuiCol_Text), begin, end);
    list.PopClipRect();
}

}  // namespace

void DebugGui::Subscribe(const Action<>& handler) {
    // The static makes this happen once, with the first subscription; from then on RunPass itself
    // checks whether there are handlers.
    [[maybe_unused]] static const bool started = (FrameLoop::Subscribe(FrameStage::Canvas, &RunPass), true);
    Action<>& handlers = TheGui().handlers;
    // If taking the handler away changes nothing, it wasn't there yet. A second subscription of
    // the same handler is thus ignored.
    if (handlers - handler == handlers)
        handlers += handler;
}

void DebugGui::Unsubscribe(const Action<>& handler) {
    TheGui().handlers -= handler;
}

GuiStyle DebugGui::ScrollViewStyle() {
    return {};
}

bool DebugGui::Button(Rect rect, std::string_view label) {
    RequirePass();
    const Rect screen = Place(rect);
    Record(Control::Kind::Button, label, screen);
    PushPlaceId(rect);
    // ImGui refuses an item without size, hence the minimum of 1. The click counts on release, if
    // the pointer is still over the button.
    const bool clicked = ImGui::InvisibleButton("##button", {std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)});
    PopPlaceId();
    // These queries speak of the last item, so they must come before another is added. A held
    // button is usually hovered too, so active is asked first.
    const ImGuiCol fill = ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                   : ImGuiCol_Button;
    ImGui::GetWindowDrawList()->AddRectFilled(ToIm(screen.Min()), ToIm(screen.Max()), Tinted(fill),
                                              ImGui::GetStyle().FrameRounding);
    DrawText(screen, label, true);
    return clicked;
}

void DebugGui::Label(Rect rect, std::string_view text) {
    RequirePass();
    const Rect screen = Place(rect);
    Record(Control::Kind::Label, text, screen);
    // An empty item takes up the place, since ImGui expects an item after the cursor has been
    // moved.
    ImGui::Dummy({std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)});
    DrawText(screen, text, false);
}

float DebugGui::HorizontalSlider(Rect rect, float value, float leftValue, float rightValue) {
    RequirePass();
    const Rect screen = Place(rect);
    // ImGui makes a slider as high as its font plus twice this padding: a height of 30 gives 5.
    // Below 20 the padding stops at 0 and the slider remains 20 high.
    const float pad = std::max(0.0f, (rect.height - FONT_SIZE) / 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4, pad});
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Tinted(ImGuiCol_FrameBg));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, Tinted(ImGuiCol_FrameBgHovered));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, Tinted(ImGuiCol_FrameBgActive));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, Tinted(ImGuiCol_SliderGrab));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, Tinted(ImGuiCol_SliderGrabActive));
    ImGui::SetNextItemWidth(std::max(rect.width, 1.0f));
    PushPlaceId(rect);
    float shown = value;
    // NoInput keeps a Ctrl+click from turning the slider into a text field.
    ImGui::SliderFloat("##slider", &shown, leftValue, rightValue, "", ImGuiSliderFlags_NoInput);
    PopPlaceId();
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar();
    // The slider only clamps what it shows; an untouched value comes back as it went in.
    const float result = ImGui::IsItemActive() ? shown : value;
    Record(Control::Kind::Slider, "", screen, result);
    return result;
}

Vector2 DebugGui::BeginScrollView(Rect area, Vector2 offset, Rect content, const GuiStyle& horizontalBar,
                                  const GuiStyle& verticalBar) {
    RequirePass();
    Gui& gui = TheGui();
    const Rect screen = Place(area);
    Record(Control::Kind::ScrollView, "", screen);

    // A bar is needed where the content is larger than what the other bar leaves of the area.
    const float barWidth = verticalBar.fixedWidth > 0 ? verticalBar.fixedWidth : SKIN_SCROLLBAR;
    const float barHeight = horizontalBar.fixedHeight > 0 ? horizontalBar.fixedHeight : SKIN_SCROLLBAR;
    bool vertical = content.height > area.height, horizontal = content.width > area.width;
    // With an area of 100 by 100, bars of 16 and content of 90 by 150, the vertical bar leaves 84,
    // so a horizontal one is needed too. No third check is required: the next line adds a vertical
    // bar only where the horizontal one already stands.
    horizontal |= vertical && content.width > area.width - barWidth;
    vertical |= horizontal && content.height > area.height - barHeight;
    const Rect view{screen.x, screen.y, std::max(0.0f, area.width - (vertical ? barWidth : 0)),
                    std::max(0.0f, area.height - (horizontal ? barHeight : 0))};
    // An offset that isn't finite becomes 0, as does any offset when the content fits. The cast
    // drops fractions, so 12.7 scrolls by 12 whole pixels.
    const auto clamped = [](float value, float room) {
        return static_cast<ImS64>(std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, std::max(0.0f, room)));
    };
    ImS64 x = clamped(offset.x, content.width - view.width), y = clamped(offset.y, content.height - view.height);

    const ImGuiIO& io = ImGui::GetIO();
    // One wheel step moves the content by three font heights, 60 pixels; a positive step goes
    // towards the top.
    if (vertical && io.MouseWheel != 0 && view.Contains({io.MousePos.x, io.MousePos.y}))
        y = clamped(static_cast<float>(y) - io.MouseWheel * 3 * FONT_SIZE, content.height - view.height);
    PushPlaceId(area);
    // The bars take the tint as the other controls do.
    for (const ImGuiCol part :
         {ImGuiCol_ScrollbarBg, ImGuiCol_ScrollbarGrab, ImGuiCol_ScrollbarGrabHovered, ImGuiCol_ScrollbarGrabActive})
        ImGui::PushStyleColor(part, Tinted(part));
    if (vertical)
        ImGui::ScrollbarEx({view.Max().x, view.y, screen.Max().x, view.Max().y}, ImGui::GetID("##vertical"),
                           ImGuiAxis_Y, &y, static_cast<ImS64>(view.height), static_cast<ImS64>(content.height),
                           ImDrawFlags_RoundCornersAll);
    if (horizontal)
        ImGui::ScrollbarEx({view.x, view.Max().y, view.Max().x, screen.Max().y}, ImGui::GetID("##horizontal"),
                           ImGuiAxis_X, &x, static_cast<ImS64>(view.width), static_cast<ImS64>(content.width),
                           ImDrawFlags_RoundCornersAll);
    ImGui::PopStyleColor(4);
    PopPlaceId();

    // Read only now, because ScrollbarEx writes a dragged position back into `x` and `y`; the
    // content then follows the bar in the same pass.
    const Vector2 scrolled(static_cast<float>(x), static_cast<float>(y));
    ImGui::PushClipRect(ToIm(view.Min()), ToIm(view.Max()), true);
    // With the view at y 50, content starting at 0 and 30 scrolled, the shift is 20, so an item at
    // 40 appears at 60.
    gui.scrollViews.push_back({view.Min() - content.Min() - scrolled});
    return scrolled;
}

void DebugGui::EndScrollView() {
    RequirePass();
    Gui& gui = TheGui();
    // The first entry is the screen and has no clip rectangle of its own to pop.
    if (gui.scrollViews.size() <= 1)
        throw InvalidOperationException("EndScrollView has no scroll view to end.");
    gui.scrollViews.pop_back();
    ImGui::PopClipRect();
}

const std::vector<DebugGui::Control>& DebugGui::DrawnControls() {
    return TheGui().drawn;
}

// Gives the first match in drawing order. The pointer refers to the last finished pass, so use it
// before another one ends.
const DebugGui::Control* DebugGui::FindControl(std::string_view text) {
    for (const Control& control : TheGui().drawn)
        if (control.text == text)
            return &control;
    return nullptr;
}

void DebugGui::InjectClick(Vector2 point) {
    // The pointer first arrives without pressing, then presses and lets go, so the button reports
    // its click in the third pass.
    TheGui().injected.insert(TheGui().injected.end(), {{point, false}, {point, true}, {point, false}});
}

void DebugGui::InjectDrag(Vector2 from, Vector2 to) {
    // Takes four passes; the whole distance is covered in one jump while the pointer is down.
    TheGui().injected.insert(TheGui().injected.end(), {{from, false}, {from, true}, {to, true}, {to, false}});
}

// A state leaves the queue as its pass begins, so between passes 0 means that the handlers have
// met them all.
int DebugGui::PendingInjections() {
    return static_cast<int>(TheGui().injected.size());
}

}  // namespace velk
