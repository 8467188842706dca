/*
 * Keeps the list of enabled cameras, builds each camera's view and projection, and converts points
 * between world, viewport and screen. `WorldToView` takes the matrix fixed by a `CullScope` first,
 * then the override, then the transform; `ViewProjection` builds on it, and `Sees` culls boxes
 * against the result. The point conversions work from `HalfExtentAt`, so they follow the lens
 * fields and not a projection override.
 */
#include "runtime/graphics/components/camera.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/post_processing/volume_component.h"
#include "runtime/graphics/rendering.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"

namespace velk {
namespace {

// In order of enabling, which `Main` relies on to choose among several main cameras. Created at
// the first call, so static initialisation order does not matter.
std::vector<Ref<Camera>>& EnabledCameras() {
    static Immortal<std::vector<Ref<Camera>>> cameras;
    return *cameras;
}

}  // namespace

VELK_REGISTER_ENUM(ClearMode, "ClearMode",
                   {{"Color", ClearMode::Color},
                    {"Depth", ClearMode::Depth},
                    {"Nothing", ClearMode::Nothing},
                    {"Skybox", ClearMode::Skybox}});
VELK_REGISTER_ENUM(CameraType, "CameraType",
                   {{"Game", CameraType::Game},
                    {"SceneView", CameraType::SceneView},
                    {"Reflection", CameraType::Reflection},
                    {"Other", CameraType::Other}});
VELK_REGISTER_ENUM(CameraRenderType, "CameraRenderType",
                   {{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});
VELK_REGISTER_ENUM(RenderingPath, "RenderingPath",
                   {{"UsePlayerSettings", RenderingPath::UsePlayerSettings},
                    {"VertexLit", RenderingPath::VertexLit},
                    {"Forward", RenderingPath::Forward},
                    {"DeferredLighting", RenderingPath::DeferredLighting},
                    {"DeferredShading", RenderingPath::DeferredShading}});
VELK_REGISTER_TYPE(Camera, "Camera")
    .Base<Component>()
    .Field("isMain", &Camera::isMain)
    .Field("orthographic", &Camera::orthographic)
    .Field("orthographicSize", &Camera::orthographicSize)
    .Field("fieldOfView", &Camera::fieldOfView)
    .Field("aspect", &Camera::aspect)
    .Field("renderingPath", &Camera::renderingPath)
    .Field("nearClip", &Camera::nearClip)
    .Field("farClip", &Camera::farClip)
    .Field("cullingMask", &Camera::cullingMask)
    .Field("depth", &Camera::depth)
    .Field("clearMode", &Camera::clearMode)
    .Field("background", &Camera::background)
    .Field("targetTexture", &Camera::targetTexture)
    .Field("targetSlice", &Camera::targetSlice)
    .Field("cameraType", &Camera::cameraType)
    .Field("renderType", &Camera::renderType)
    .Field("stack", &Camera::stack)
    .Field("uiRenderType", &Camera::uiRenderType)
    .Field("volumeLayerMask", &Camera::volumeLayerMask)
    .Field("postProcessing", &Camera::postProcessing)
    .Field("depthTexture", &Camera::depthTexture)
    .Field("opaqueTexture", &Camera::opaqueTexture)
    .Field("invertCulling", &Camera::invertCulling);

Ref<Camera> Camera::Main() {
    const auto found = std::ranges::find_if(EnabledCameras(), [](const Ref<Camera>& camera) { return camera->isMain; });
    return found == EnabledCameras().end() ? nullptr : *found;
}

std::vector<Ref<Camera>> Camera::AllEnabled() {
    std::vector<Ref<Camera>> cameras;
    AllEnabled(cameras);
    return cameras;
}

void Camera::AllEnabled(std::vector<Ref<Camera>>& cameras) {
    // Sorts a copy: the shared list keeps its order, and the caller may enable or disable cameras
    // while walking the result.
    cameras.assign(EnabledCameras().begin(), EnabledCameras().end());
    // By depth, in the order of enabling among equals; an insertion sort needs no memory, and there are few.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j)
            std::swap(cameras[j - 1], cameras[j]);
}

Vector2 Camera::PixelSize() const {
    return {static_cast<float>(targetTexture ? targetTexture->Width() : Screen::Width),
            static_cast<float>(targetTexture ? targetTexture->Height() : Screen::Height)};
}

Vector2 Camera::HalfExtentAt(float distance) const {
    // An orthographic view is equally large at every distance. In perspective, 60 degrees at
    // distance 10 give 10 * tan(30) = 5.77, and a 1920 by 1080 target then makes the half width
    // 10.26.
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * Math::DEG_TO_RAD / 2);
    const Vector2 pixels = PixelSize();
    return {height * (aspect > 0 ? aspect : pixels.x / pixels.y), height};
}

std::vector<Ref<Camera>> Camera::All() {
    return Scene::FindComponents<Camera>(Include::Inactive);
}

Matrix4 Camera::WorldToView() const {
    if (m_fixedView)
        return m_fixedView->first;
    return m_viewOverride ? *m_viewOverride : TransformView();
}

Matrix4 Camera::ViewProjection() const {
    return m_fixedView ? m_fixedView->second : Projection() * WorldToView();
}

// The camera's own matrices are read with any outer scope's taken away, so that a nested scope follows the camera.
Camera::CullScope::CullScope(const Camera& camera) : m_camera(camera), m_outer(camera.m_fixedView) {
    m_camera.m_fixedView.reset();
    // Both arguments are evaluated before `emplace` stores anything, so neither reads a half-made
    // pair.
    m_camera.m_fixedView.emplace(camera.WorldToView(), camera.ViewProjection());
}

Camera::CullScope::CullScope(const Camera& camera, const Matrix4& viewProjection)
    : m_camera(camera), m_outer(camera.m_fixedView) {
    m_camera.m_fixedView.reset();
    // Only the second matrix is replaced: `WorldToView` still gives the camera's own view, so the
    // pair need not match.
    m_camera.m_fixedView.emplace(camera.WorldToView(), viewProjection);
}

Camera::CullScope::~CullScope() {
    // Scopes must end in the reverse order of their start, and the camera must outlive them.
    m_camera.m_fixedView = m_outer;
}

Matrix4 Camera::TransformView() const {
    // The inverse of turning and then moving, with the transform's scale left out. An unturned
    // camera at (0, 0, -10) sees the world's origin at z = 10, in front of it.
    const Quaternion unturn = GetTransform()->Rotation().Inverse();
    return Matrix4::TRS(unturn * -GetTransform()->Position(), unturn, Vector3::One());
}

Matrix4 Camera::Projection() const {
    if (m_projectionOverride)
        return *m_projectionOverride;
    const Vector2 half = HalfExtentAt(1);
    const float range = farClip - nearClip;
    // Maps near to -1 and far to 1. With near 1 and far 3, `middle` is 2: orthographic z becomes z
    // - 2; in perspective it is (2z - 3) / z, since w takes the view's z. The clip distances must
    // differ.
    const float middle = (farClip + nearClip) / range;
    const Vector4 x(1 / half.x, 0, 0, 0), y(0, 1 / half.y, 0, 0);
    if (orthographic)
        return {{x, y, {0, 0, 2 / range, 0}, {0, 0, -middle, 1}}};
    return {{x, y, {0, 0, middle, 1}, {0, 0, -2 * farClip * nearClip / range, 0}}};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = WorldToView().MultiplyPoint(point);
    const Vector2 half = HalfExtentAt(seen.z);
    // A perspective point level with the camera has no extent to divide by and gives zero. Behind
    // the camera z is negative and x and y come out mirrored, so check z before using them.
    return half.y == 0 ? Vector3() : Vector3((seen.x / half.x + 1) / 2, (seen.y / half.y + 1) / 2, seen.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector2 pixels = PixelSize();
    return Vector3::Scale(WorldToViewportPoint(point), {pixels.x, pixels.y, 1});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const Vector2 half = HalfExtentAt(point.z), pixels = PixelSize();
    // On a 1920 wide target, x = 960 is the middle and gives 0, and x = 1920 gives `half.x`. z is
    // depth along the view, not the length of the line to the point.
    const Vector3 seen((2 * point.x / pixels.x - 1) * half.x, (2 * point.y / pixels.y - 1) * half.y, point.z);
    return GetTransform()->Position() + GetTransform()->Rotation() * seen;
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // Joining the same pixel on the near and far planes serves both lenses: the line fans out in
    // perspective and runs straight ahead in orthographic.
    const Vector3 from = ScreenToWorldPoint({point.x, point.y, nearClip});
    return {from, ScreenToWorldPoint({point.x, point.y, farClip}) - from};
}

bool Camera::Sees(const Bounds& box) const {
    const Matrix4 toClip = ViewProjection();
    // One bit for each side of the view that all corners so far lie beyond.
    unsigned beyond = ~0u;
#if defined(__SSE2__)
    // The same products and sums in the same order as the matrix's own, four lanes at a time; each corner's
    // coordinate is the box's centre plus or minus its half size, as `Corners` makes it, so each column's two
    // products serve four corners.
    __m128 xs[2], ys[2], zs[2];
    const auto column = [&](int index, float centre, float half, __m128(&products)[2]) {
        const __m128 c = _mm_loadu_ps(&toClip.columns[index].x);
        products[0] = _mm_mul_ps(c, _mm_set1_ps(centre + half * -1.0f));
        products[1] = _mm_mul_ps(c, _mm_set1_ps(centre + half * 1.0f));
    };
    column(0, box.center.x, box.extents.x, xs);
    column(1, box.center.y, box.extents.y, ys);
    column(2, box.center.z, box.extents.z, zs);
    const __m128 c3 = _mm_mul_ps(_mm_loadu_ps(&toClip.columns[3].x), _mm_set1_ps(1));
    const __m128 sign = _mm_set1_ps(-0.0f);
    // The low three bits of `i` choose minus or plus for x, y and z: 5 is plus, minus, plus.
    for (int i = 0; i < 8; ++i) {
        const __m128 clip = _mm_add_ps(_mm_add_ps(_mm_add_ps(xs[i & 1], ys[(i >> 1) & 1]), zs[(i >> 2) & 1]), c3);
        const __m128 w = _mm_shuffle_ps(clip, clip, _MM_SHUFFLE(3, 3, 3, 3));
        // Comparing with w instead of dividing by it also works for corners behind the camera. The
        // mask drops the fourth lane, which is w itself.
        const int below = _mm_movemask_ps(_mm_cmplt_ps(clip, _mm_xor_ps(w, sign))) & 7;
        const int above = _mm_movemask_ps(_mm_cmpgt_ps(clip, w)) & 7;
        // Bits 0 to 2 are the low sides and 3 to 5 the high ones: a corner at (2, 0, 0, 1) gives
        // 8. The first corner clears the bits above.
        beyond &= static_cast<unsigned>(below | above << 3);
    }
#else
    // The sides sit on other bits than in the branch above, which is harmless because only zero is
    // tested for.
    for (const Vector3 corner : box.Corners()) {
        const auto [x, y, z, w] = std::bit_cast<std::array<float, 4>>(toClip * Vector4(corner, 1));
        beyond &= (x < -w) | (x > w) << 1 | (y < -w) << 2 | (y > w) << 3 | (z < -w) << 4 | (z > w) << 5;
    }
#endif
    // A box is hidden only when one side has all eight corners beyond it; corners beyond different
    // sides may span the view. Comparisons with NaN are false, so such a box counts as seen.
    return beyond == 0;
}

void Camera::Render() {
    RenderPipeline::RenderCamera(*this);
}

VolumeStack& Camera::GetVolumeStack() {
    if (!m_volumeStack)
        m_volumeStack = std::make_shared<VolumeStack>();
    return *m_volumeStack;
}

void Camera::OnEnable() {
    Rendering::Start();
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    // Enabling again appends it at the end, so it then comes after cameras of equal depth.
    std::erase(EnabledCameras(), Ref<Camera>(this));
}

}  // namespace velk
