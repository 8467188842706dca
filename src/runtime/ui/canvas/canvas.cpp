/*
 * Keeps the enabled canvases in one list and, at each update, fits the roots to the screen or
 * camera, runs layout and clipping, and rebuilds meshes. Each canvas caches whether it is a root;
 * that flag is worked out again when a canvas is enabled, disabled or moved, or after one was
 * freed. Structural changes only mark the batches stale, and the next call to `Batches` lists them
 * again. Drawing uses the batches as the last update left them.
 */
#include "runtime/ui/canvas/canvas.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/log.h"
#include "runtime/system/screen.h"
#include "runtime/ui/canvas/canvas_batches.h"
#include "runtime/ui/layout/layout.h"
#include "runtime/ui/text/glyph_atlas.h"
#include "runtime/ui/text/text.h"

namespace velk {
namespace {

// `FitToScreen` divides by the scale, so a `scaleFactor` of 0 or below is raised to this.
constexpr float MIN_SCALE = 1e-4f;

/// A canvas is still on its object during its last callback, so what its going changes is worked out afterwards.
bool aCanvasWasFreed = false;

std::vector<Ref<Canvas>>& EnabledCanvases() {
    static Immortal<std::vector<Ref<Canvas>>> canvases;
    return *canvases;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width), static_cast<float>(Screen::Height)};
}

// The callback returns false to keep the search going to the top, so the last canvas found wins.
// Disabled canvases count too: switching off an outer canvas does not turn the one inside it into
// a root. Null when there is no canvas at or above the object.
Canvas* OutermostCanvas(SceneObject& start) {
    Canvas* outermost = nullptr;
    start.SearchUp(Include::Inactive, [&](SceneObject& object) {
        if (const Ref<Canvas> canvas = object.GetComponent<Canvas>())
            outermost = canvas.Get();
        return false;
    });
    return outermost;
}

}  // namespace

VELK_REGISTER_ENUM(CanvasMode, "CanvasMode",
                   {{"Overlay", CanvasMode::Overlay}, {"Camera", CanvasMode::Camera}, {"World", CanvasMode::World}});
VELK_REGISTER_ENUM(CanvasScaler::Mode, "CanvasScaler.Mode",
                   {{"ConstantPixelSize", CanvasScaler::Mode::ConstantPixelSize},
                    {"ScaleWithScreenSize", CanvasScaler::Mode::ScaleWithScreenSize}});
VELK_REGISTER_TYPE(Canvas, "Canvas");
VELK_REGISTER_TYPE(CanvasScaler, "CanvasScaler")
    .Base<UiComponent>()
    .Field("mode", &CanvasScaler::mode)
    .Field("referenceResolution", &CanvasScaler::referenceResolution)
    .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
VELK_REGISTER_TYPE(GraphicRaycaster, "GraphicRaycaster")
    .Base<UiComponent>()
    .Field("blockingMask", &GraphicRaycaster::blockingMask);

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<Component>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingLayer", &Canvas::sortingLayer)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting);
}

Canvas::Canvas() : m_batches(std::make_unique<CanvasBatches>()) {}

Canvas::~Canvas() {
    aCanvasWasFreed = true;
}

Ref<Canvas> Canvas::Of(const Ref<SceneObject>& object) {
    return object->GetComponentInParent<Canvas>(Include::Inactive);
}

// The order matters. Fitting sets the root sizes that layout works from, clipping needs the
// finished rectangles, and the meshes come last because they hold world positions.
void Canvas::UpdateAll() {
    if (std::exchange(aCanvasWasFreed, false)) {
        // Any canvas may have lost the one above it, so all of them check again whether they are
        // roots.
        for (const Ref<Canvas>& canvas : EnabledCanvases()) {
            canvas->m_isRoot = canvas->IsRootCanvas();
            canvas->m_batches->MarkStale();
        }
    }

    // By index, and each held while it works: layout and meshes run other people's code.
    const auto forEachRoot = [](auto work) {
        for (std::size_t i = 0; i < EnabledCanvases().size(); ++i)
            if (const Ref<Canvas> canvas = EnabledCanvases()[i]; canvas->m_isRoot)
                Log::Guard([&] { work(*canvas); });
    };
    forEachRoot([](Canvas& canvas) { canvas.FitToScreen(); });
    Layout::RebuildDirty();
    if (Clipping)
        Clipping.ForEach([](const Action<>& clipper) { Log::Guard(clipper); });

    forEachRoot([](Canvas& canvas) { canvas.Batches().RebuildMeshes(); });
    // Meshes built a moment ago may use glyph places that no longer hold, so every root rebuilds
    // all its vertices. The atlas is not checked again in this pass; if it fills once more, the
    // next update deals with it.
    if (GlyphAtlas::StartOverIfFull()) {
        forEachRoot([](Canvas& canvas) {
            canvas.Batches().MarkAllVerticesDirty();
            canvas.Batches().RebuildMeshes();
        });
    }
}

void Canvas::MarkStructureChanged(SceneObject& object) {
    if (Canvas* root = OutermostCanvas(object))
        root->m_batches->MarkStale();
}

// True as well for a disabled canvas with no other above it; `Roots` leaves those out because it
// starts from the enabled list.
bool Canvas::IsRootCanvas() const {
    return OutermostCanvas(*GetSceneObject()) == this;
}

Ref<Canvas> Canvas::RootCanvas() {
    return OutermostCanvas(*GetSceneObject());
}

// Goes by the root's mode, since a nested canvas draws through the same camera. A world canvas
// without a camera of its own gets the main one, while a root in camera mode without one is an
// overlay and gives null.
Ref<Camera> Canvas::EventCamera() {
    const Ref<Canvas> root = RootCanvas();
    return root->IsOverlay() ? nullptr : root->worldCamera ? root->worldCamera : Camera::Main();
}

void Canvas::SetOverrideSorting(bool overrides) {
    if (std::exchange(m_overrideSorting, overrides) != overrides)
        AnnounceChange();
}

std::vector<Ref<Canvas>> Canvas::Roots() {
    std::vector<Ref<Canvas>> roots = EnabledCanvases();
    std::erase_if(roots, [](const Ref<Canvas>& canvas) { return !canvas->m_isRoot; });
    return roots;
}

// Lists first, so callers never see batches that are marked stale. On a nested canvas this would
// list its subtree a second time and point those graphics at batches that the root does not draw.
CanvasBatches& Canvas::Batches() {
    m_batches->ListIfStale(*this);
    return *m_batches;
}

void Canvas::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    // A null camera stands for the overlay pass. A world canvas is drawn for each camera that
    // asks, one in camera mode only for its own.
    const bool seen =
        IsOverlay() ? !camera : camera && (renderMode == CanvasMode::World || camera == worldCamera.Get());
    if (m_isRoot && seen)
        m_batches->CollectDraws(*this, camera, items);
}

// `AnnounceChange` has to come before the fit, because it is what sets `m_isRoot`.
void Canvas::OnEnable() {
    DrawSource::OnEnable();
    FrameLoop::Subscribe(FrameStage::Canvas, UpdateAll);
    EnabledCanvases().emplace_back(this);
    // The glyph atlas may have started over, or the scale changed, while they were hidden.
    for (const Ref<Text>& text : GetSceneObject()->GetComponentsInChildren<Text>())
        text->SetVerticesDirty();
    AnnounceChange();
    if (m_isRoot)
        FitToScreen();
}

// The canvas leaves the list before the change is announced, so a listener that asks for `Roots`
// no longer finds it.
void Canvas::OnDisable() {
    DrawSource::OnDisable();
    std::erase(EnabledCanvases(), Ref<Canvas>(this));
    AnnounceChange();
}

bool Canvas::IsOverlay() const {
    return renderMode == CanvasMode::Overlay || (renderMode == CanvasMode::Camera && !worldCamera);
}

// Marks this canvas's own batches as well as the root's, because the change may turn it from a
// nested canvas into a root or back.
void Canvas::AnnounceChange() {
    SceneObject& object = *GetSceneObject();
    m_batches->MarkStale();
    MarkStructureChanged(object);
    // On an inactive object the root flags below stay as they were; `OnEnable` comes through here
    // again and sets them.
    if (!object.ActiveInHierarchy())
        return;
    // All the flags are set before any listener runs, so listeners see the new arrangement
    // whichever canvas they ask.
    for (const Ref<Canvas>& canvas : object.GetComponentsInChildren<Canvas>())
        canvas->m_isRoot = canvas->IsRootCanvas();
    // An earlier listener may have destroyed or disabled a later one, hence the test on each.
    for (const Ref<UiComponent>& listener : object.GetComponentsInChildren<UiComponent>())
        if (listener && listener->IsActiveAndEnabled())
            Log::Guard([&] { listener->OnCanvasChanged(); });
}

void Canvas::FitToScreen() {
    if (renderMode == CanvasMode::World)
        return;
    // The scaler goes first, since it may write the `scaleFactor` read just below.
    if (const Ref<CanvasScaler> scaler = GetSceneObject()->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scaler->Apply(*this);
    const float scale = std::max(MIN_SCALE, scaleFactor);
    // Text is drawn at the size it has on the screen.
    if (std::exchange(m_builtScale, scale) != scale)
        Batches().MarkAllVerticesDirty();

    const Camera* camera = IsOverlay() ? nullptr : worldCamera.Get();
    const Vector2 pixels = camera ? camera->PixelSize() : ScreenSize();
    const Vector3 middle(pixels.x / 2, pixels.y / 2, 0);
    const Vector3 position = camera ? camera->ScreenToWorldPoint({middle.x, middle.y, planeDistance}) : middle;
    const Quaternion rotation = camera ? camera->GetTransform()->Rotation() : Quaternion();
    // The world size of one canvas unit. If the view is 1000 pixels high and its half height at
    // the plane is 50, a pixel is 50 / 500 = 0.1; at scale 2 a unit is 0.2. The rectangle is then
    // 1000 / 2 = 500 units high, and 500 * 0.2 = 100 fills the view.
    const Vector3 unit = Vector3::One() * scale * (camera ? camera->HalfExtentAt(planeDistance).y / middle.y : 1);

    // Each only when it differs: a move rebuilds every batch.
    const Ref<UiRect> rect = GetTransform().As<UiRect>();
    // With both anchors at one point, the size delta is the whole size, whatever the parent.
    rect->SetAnchors({}, {});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels / scale);
    // A shift below 1/64 of a canvas unit is ignored, so rounding in the camera's conversion does
    // not rebuild the batches each frame.
    if (Vector3::Distance(rect->Position(), position) > unit.x / 64)
        rect->SetPosition(position);
    if (Quaternion::Angle(rect->Rotation(), rotation) > 1e-3f)
        rect->SetRotation(rotation);
    if (rect->LocalScale().x != unit.x || rect->LocalScale().y != unit.y)
        rect->SetLocalScale(unit);
}

void CanvasScaler::OnEnable() {
    if (const Ref<Canvas> canvas = GetSceneObject()->GetComponent<Canvas>())
        Apply(*canvas);
}

// Multiplying powers blends the two ratios on a logarithmic scale. A 3840x1080 screen against
// 1920x1080 gives 2 when matching the width, 1 when matching the height, and about 1.41 at 0.5.
void CanvasScaler::Apply(Canvas& canvas) {
    if (mode == Mode::ConstantPixelSize)
        return;
    const Vector2 screen = ScreenSize();
    // Blended in proportion, so that twice the width and half the height make 1.
    const float scale = std::pow(screen.x / referenceResolution.x, 1 - matchWidthOrHeight) *
                        std::pow(screen.y / referenceResolution.y, matchWidthOrHeight);
    // A reference size of 0 makes the scale infinite or not a number. The finite test comes first
    // so that such a result is not remembered in `m_applied` either.
    if (std::isfinite(scale) && std::exchange(m_applied, scale) != scale)
        canvas.scaleFactor = scale;
}

}  // namespace velk
