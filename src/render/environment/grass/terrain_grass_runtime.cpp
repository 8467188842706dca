/*
 * Runs the grass of a scene: builds an item tree and an area tree from the culling data, streams
 * areas around the camera, and fills and draws their instance records. `Init` must succeed before
 * `OnUpdate` does anything. In a frame the record counts are cleared, the distance pass switches
 * tree nodes, the active nodes emit their items, and only then are areas loaded, hidden and drawn.
 * Areas call back into OnAreaLoad and OnAreaUnload, which keep the item tree and the raw node
 * pointers in `activeNodes` and `fadeNodeList` in step.
 */
#include "render/environment/grass/terrain_grass_runtime.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "render/environment/grass/grass_data.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

bool SameVector4(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

VELK_REGISTER_TYPE(TerrainGrassRuntime, "TerrainGrassRuntime")
    .Base<Component>()
    .Field("layer", &TerrainGrassRuntime::layer)
    .Field("cullingData", &TerrainGrassRuntime::cullingData)
    .Field("globalGrassSetting", &TerrainGrassRuntime::globalGrassSetting)
    .Field("modelScale", &TerrainGrassRuntime::modelScale)
    .Field("DetectDistByCam", &TerrainGrassRuntime::DetectDistByCam)
    .Field("camaraRangeRatio", &TerrainGrassRuntime::camaraRangeRatio);

// Builds the inverse of a turn by `r` radians about the vertical axis through `v`: a point is
// taken relative to `v` and then turned back, so `v` itself maps to the origin. With `r` a quarter
// turn, the point one metre along x from `v` lands at (0, 0, 1).
Matrix4 GrassUtil::Rotate2DToW2LMatrix(Vector3 v, float r) {
    const float c = std::cos(r), s = std::sin(r);
    Matrix4 m;
    m(0, 0) = c, m(0, 1) = 0, m(0, 2) = -s, m(0, 3) = v.z * s - v.x * c;
    m(1, 0) = 0, m(1, 1) = 1, m(1, 2) = 0, m(1, 3) = -v.y;
    m(2, 0) = s, m(2, 1) = 0, m(2, 2) = c, m(2, 3) = -v.x * s - v.z * c;
    m(3, 0) = 0, m(3, 1) = 0, m(3, 2) = 0, m(3, 3) = 1;
    return m;
}

// Gives a matrix from Rotate2DToW2LMatrix a new origin without new trigonometry: m(2, 0) still
// holds the sine and m(2, 2) the cosine. A matrix with scale or another axis does not fit these
// formulas.
Matrix4 GrassUtil::SetMatrix(const Matrix4& matrix, Vector3 v) {
    Matrix4 m = matrix;
    m(0, 3) = v.z * m(2, 0) - v.x * m(2, 2);
    m(1, 3) = -v.y;
    m(2, 3) = -v.x * m(2, 0) - v.z * m(2, 2);
    return m;
}

bool TerrainGrassRuntime::TransformInfo::Changed(Vector3 _p, Quaternion _r) const {
    return std::abs(_p.x - p.x) > 0.01f || std::abs(_p.y - p.y) > 0.01f || std::abs(_p.z - p.z) > 0.01f ||
           std::abs(_r.x - r.x) > 0.0001f || std::abs(_r.y - r.y) > 0.0001f || std::abs(_r.z - r.z) > 0.0001f ||
           std::abs(_r.w - r.w) > 0.0001f;
}

TerrainGrassRuntime::~TerrainGrassRuntime() {
    // Another instance may have taken the globals over since, and its pointer must stay.
    if (m_CurTerrainGrassRuntime == this)
        m_CurTerrainGrassRuntime = nullptr;
}

void TerrainGrassRuntime::GenShaderID() {
    // The first id doubles as the done flag, so 0 means that no lookup has run. Several entry
    // points call this, so none depends on another having run first.
    if (_GlobalGrassStandPositionsId != 0)
        return;
    _GlobalGrassStandPositionsId = PropertyId("_GlobalGrassStandPositions").Number();
    _GlobalGrassStandPositionCountId = PropertyId("_GlobalGrassStandPositionCount").Number();
    _GrassMatrixs_W2LId = PropertyId("_GrassMatrixs_W2L").Number();
    _GrassMatrixsId = PropertyId("_GrassMatrixs").Number();
    _GLOBAL_GRASS_TIME = PropertyId("_Global_Grass_Time").Number();
    AreaTexId = PropertyId("_AreaTex").Number();
    GrassNoiseTex = PropertyId("_Grass_NoiseTex").Number();
    GrassNoiseColorId11 = PropertyId("_GrassNoiseColor11").Number();
    GrassNoiseColorId12 = PropertyId("_GrassNoiseColor12").Number();
    GrassChangeValue = PropertyId("_GrassChangeValue").Number();
    GrassDensityHeightFactor = PropertyId("_GrassDensityHeightFactor").Number();
    GrassDensityStrengthAndHeightId = PropertyId("_GrassDensityStrengthAndHeight").Number();
    GrassRolePositionId0 = PropertyId("_GrassRolePosition0").Number();
    TerrainMinId = PropertyId("_Grass_TerrainMin").Number();
    TerrainMaxId = PropertyId("_Grass_TerrainMax").Number();
    LightMapId = PropertyId("_Lightmap").Number();
    Lightmap_ST_Id = PropertyId("_Lightmap_ST").Number();
    TerrainSizeId = PropertyId("_GrassTerrainSize").Number();
    TerrainLightmap_ST_Id = PropertyId("_TerrainLightmap_ST").Number();
    WindTexID = PropertyId("_WindTex").Number();
    _Global_Gust_Freq_ID = PropertyId("_Global_Gust_Freq").Number();
    _Global_Gust_Speed_ID = PropertyId("_Global_Gust_Speed").Number();
    _Global_Gust_Strength_ID = PropertyId("_Global_Gust_Strength").Number();
    _Global_Lightmap_Multiplier_ID = PropertyId("_Global_Lightmap_Multiplier").Number();
    _Global_Gust_Highlight_Strength_ID = PropertyId("_Global_Gust_Highlight_Strength").Number();
    _Grass_Anchor_Position_Id = PropertyId("_Grass_Anchor_Position").Number();
    Grass_Transmission_Param_ID = PropertyId("_Grass_Transmission_Param").Number();
    Global_Grass_Shadow_Fade_ID = PropertyId("_Global_Grass_Shadow_Fade").Number();
    Global_Grass_Noise_ST_ID = PropertyId("Global_Grass_Noise_ST").Number();
    Global_Grass_Color_ID = PropertyId("_Global_Grass_Color").Number();
}

// Gives the smallest power of two not below `x`: 1000 has a logarithm of about 9.97, which rounds
// up to 10 and gives 1024, while 1024 stays as it is. For 0 the logarithm is minus infinity and
// the result is 0.
float TerrainGrassRuntime::NextPowerOf2(float x) {
    return std::pow(2.0f, std::ceil(std::log2(x)));
}

void TerrainGrassRuntime::Init() {
    if (inited)
        return;
    GenShaderID();
    if (!cullingData)
        return;
    const Bounds& domain = cullingData->bounds;
    // A domain of more than 2^30 m is cut there, so that no square leaves the integers.
    const float side = std::min(NextPowerOf2(std::max(domain.Size().x, domain.Size().z)), 1073741824.0f);
    const int n = std::max(0, Math::ToInt(side));
    // The square starts at the domain's minimum corner and its side covers the longer edge: a
    // domain of 1500 by 900 gets a side of 2048, which makes 8 by 8 areas of 256.
    rect = {Math::ToInt(domain.Min().x), Math::ToInt(domain.Min().z), n, n};
    // Item nodes split beyond 8 items, down to 16 m; area nodes split beyond one area, down to the
    // size of an area.
    tree = std::make_unique<QuadBoundsTree<InstancingItemBoundsNode>>(rect, 16, 8, this);
    areaTree = std::make_unique<QuadBoundsTree<AreaBoundsNode>>(rect, AreaSize, 1, this);
    // A small domain still has one area: a side of 128 divides to 0 and is raised to 1.
    xAreaCount = std::max(1, rect.width / AreaSize);
    yAreaCount = std::max(1, rect.height / AreaSize);
    for (const CellCullingInfo& cell : cullingData->cellInfos) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= xAreaCount || cell.y >= yAreaCount) {
            Log::Error(Format("Grass cell ({0}, {1}) lies outside the {2} x {3} areas of its domain", cell.x, cell.y,
                              xAreaCount, yAreaCount));
            continue;
        }
        auto area = std::make_shared<AreaBoundsNode>();
        area->bounds = cell.bounds;
        area->customBounds = CustomBounds(cell.bounds);
        area->posi = {Math::ToInt(cell.bounds.center.x), Math::ToInt(cell.bounds.center.z)};
        area->areaId = {cell.x, cell.y};
        area->tree = areaTree.get();
        areaTree->node->Add(area, true);
    }
    cullingDataBounds = CustomBounds(domain);
    SetGlobalParam();
    settings.xCount = xAreaCount;
    settings.yCount = yAreaCount;
    cameraSphere = {};
    inited = true;
}

// Shader globals hold one set of values, so an instance writes its own again when it takes over
// from another. Values without a source, such as the gust ones under a plain setting, keep what
// was last written.
void TerrainGrassRuntime::SetGlobalParam() {
    m_CurTerrainGrassRuntime = this;
    SetGlobalMatrix();
    PropertyBlock& globals = Shader::Globals();
    const GlobalGrassSettingScriptable* s = globalGrassSetting.Get();
    if (s) {
        globals.SetTexture(PropertyId(GrassNoiseTex), s->noiseTex);
        globals.SetColor(PropertyId(GrassNoiseColorId11), s->noiseColor);
        globals.SetColor(PropertyId(GrassNoiseColorId12), s->noiseColor2);
        globals.SetFloat(PropertyId(GrassChangeValue), s->changeValue);
        globals.SetVector(PropertyId(GrassDensityHeightFactor),
                          {s->grassDensityStrengthAndHeight.x, s->grassDensityStrengthAndHeight.y, 0, 0});
    }
    if (cullingData) {
        const Bounds& domain = cullingData->bounds;
        globals.SetVector(PropertyId(TerrainMinId), {domain.Min(), 0});
        globals.SetVector(PropertyId(TerrainMaxId), {domain.Max(), 0});
        globals.SetVector(PropertyId(TerrainSizeId), {domain.Size(), 0});
    }
    if (!s)
        return;
    const auto* gust = dynamic_cast<const GlobalGrassSettingGustOnScriptable*>(s);
    if (gust) {
        globals.SetTexture(PropertyId(WindTexID), gust->windTex);
        globals.SetFloat(PropertyId(_Global_Gust_Freq_ID), gust->_Global_Gust_Freq);
        globals.SetFloat(PropertyId(_Global_Gust_Speed_ID), gust->_Global_Gust_Speed);
        globals.SetFloat(PropertyId(_Global_Gust_Strength_ID), gust->_Global_Gust_Strength);
    }
    globals.SetFloat(PropertyId(_Global_Lightmap_Multiplier_ID), s->_Global_Lightmap_Multiplier);
    if (gust)
        globals.SetFloat(PropertyId(_Global_Gust_Highlight_Strength_ID), gust->_Global_Gust_Highlight_Strength);
    globals.SetVector(PropertyId(Grass_Transmission_Param_ID),
                      {s->Global_Grass_Transmission.x, s->Global_Grass_Transmission.y, 0, 0});
    globals.SetFloat(PropertyId(Global_Grass_Shadow_Fade_ID), s->Global_Grass_Shadow_Fade);
    globals.SetVector(PropertyId(Global_Grass_Noise_ST_ID), s->noiseTex_ST);
    globals.SetColor(PropertyId(Global_Grass_Color_ID), s->Global_Grass_Color);
}

void TerrainGrassRuntime::SetGlobalMatrix() {
    GenShaderID();
    // The same quarter turns as the degrees below, in radians. The inverse matrices contain the
    // turn alone, so they do not undo the scale from `modelScale`.
    constexpr float angles[] = {0, 1.5707964f, 3.1415927f, 4.712389f};
    const float scales[] = {modelScale.x, modelScale.y, modelScale.z, modelScale.w};
    for (std::size_t i = 0; i < 4; ++i) {
        const float s = scales[i];
        matrixs[i] = Matrix4::TRS({}, Quaternion::Euler({0, 90.0f * static_cast<float>(i), 0}), {s, s, s});
        w2l_matrixs[i] = GrassUtil::Rotate2DToW2LMatrix({}, angles[i]);
    }
    Shader::Globals().SetMatrixArray(PropertyId(_GrassMatrixsId), matrixs);
    Shader::Globals().SetMatrixArray(PropertyId(_GrassMatrixs_W2LId), w2l_matrixs);
}

Ref<Camera> TerrainGrassRuntime::mainCamera() {
    const Ref<Camera> main = Camera::Main();
    if (!m_mainCamera || !(m_mainCamera == main)) {
        m_mainCamera = main;
        // A new camera makes UpdateActiveNodes cut running fades short; the flag stays set until
        // active nodes remain after such a pass.
        camChange = true;
    }
    return m_mainCamera;
}

// The fourth component is 1 here and 0 in AddStandingPos, so the two kinds of entry never compare
// equal. A full list drops the position silently.
void TerrainGrassRuntime::SetStandingPosition(Vector3 v) {
    if (playerStandingCount < STANDINGPOS_NUM)
        playerStandingPositions[static_cast<std::size_t>(playerStandingCount++)] = {v, 1};
}

void TerrainGrassRuntime::AddStandingPos(Vector3 pos) {
    if (playerStandingCount >= STANDINGPOS_NUM)
        return;
    const Vector4 entry{pos, 0};
    for (int i = 0; i < playerStandingCount; ++i)
        if (SameVector4(playerStandingPositions[static_cast<std::size_t>(i)], entry))
            return;
    playerStandingPositions[static_cast<std::size_t>(playerStandingCount++)] = entry;
}

void TerrainGrassRuntime::RemoveStandingPos(Vector3 pos) {
    if (playerStandingCount <= 1)
        return;
    const Vector4 entry{pos, 0};
    // Slot 0 is kept whatever it holds, because OnUpdate writes the hero's position there.
    int kept = 1;
    for (int i = 1; i < playerStandingCount; ++i) {
        const Vector4 slot = playerStandingPositions[static_cast<std::size_t>(i)];
        // The squared limit of 1e-10 is a distance of 1e-5. An entry whose fourth component is 1
        // is at least 1 away and so is never removed.
        const Vector4 d = slot - entry;
        if (Vector4::Dot(d, d) < 1e-10f)
            continue;
        playerStandingPositions[static_cast<std::size_t>(kept++)] = slot;
    }
    // Later entries have moved down over the removed ones, so the tail is zeroed: with 4 entries
    // and slot 2 removed, slot 3 moves to 2, slot 3 is cleared and the count becomes 3.
    // OnLateUpdate sends the whole array.
    for (int i = kept; i < playerStandingCount; ++i)
        playerStandingPositions[static_cast<std::size_t>(i)] = {};
    playerStandingCount = kept;
}

// Sets the shader value alone. SetGrassLOD, whose name differs only in case, also changes the
// areas.
void TerrainGrassRuntime::SetGrassLod(float /*nearEnd*/, float farEnd) {
    Shader::Globals().SetFloat(PropertyId("Grass_Lod_Far_End"), farEnd);
}

// The first area that has instance data speaks for all, with its detail type 0. Squares are
// stored, hence the root; with no such area the list is empty.
std::vector<float> TerrainGrassRuntime::GetGrassLOD() const {
    std::vector<float> distances;
    for (const auto& [id, area] : settings.areas) {
        if (area->instancingDataList.empty())
            continue;
        for (const float squared : area->instancingDataList[0]->lodSquareDistances)
            distances.push_back(std::sqrt(squared));
        break;
    }
    return distances;
}

void TerrainGrassRuntime::SetGrassLOD(const std::vector<float>& distances) {
    // Checked before anything is written, so a short list changes nothing.
    std::size_t levels = 0;
    for (const auto& [id, area] : settings.areas)
        if (!area->instancingDataList.empty())
            levels = std::max(levels, area->instancingDataList[0]->lodSquareDistances.size());
    // An empty list is refused even when no area has levels, since the last distance is read at
    // the end.
    if (distances.empty() || distances.size() < levels)
        throw ArgumentException(Format("The grass needs {0} LOD distances, and {1} were given",
                                       std::max<std::size_t>(levels, 1), distances.size()),
                                "distances");
    for (const auto& [id, area] : settings.areas) {
        if (area->instancingDataList.empty())
            continue;
        InstancingData& data = *area->instancingDataList[0];
        // For {30, 60, 110} the levels become 900, 3600 and 12100, and the maximum ends at the
        // square of the last level. Distances beyond the area's level count are passed over.
        for (std::size_t i = 0; i < data.lodSquareDistances.size(); ++i) {
            data.lodSquareDistances[i] = distances[i] * distances[i];
            data.maxSquareDistance = data.lodSquareDistances[i];
        }
    }
    Shader::Globals().SetFloat(PropertyId("Grass_Lod_Far_End"), distances.back());
}

void TerrainGrassRuntime::OnAreaLoad(InstancingItemArea& area) {
    const GrassRect areaRect{area.position.x, area.position.y, AreaSize, AreaSize};
    ItemNode* node = nullptr;
    // An exact node exists only if the tree has split down to the area's size; otherwise `node`
    // stays null and there is no flag to restore.
    tree->node->GetNode(areaRect, node);
    if (node)
        node->nodeIsActive = true;
    if (area.itemsInTree) {
        // Back from a soft unload: the items are still in the tree.
        ForceDetection();
        return;
    }
    if (const TerrainCellData* cell = area.setting.Get()) {
        const Vector2Int areaId{cell->x, cell->y};
        for (std::size_t i = 0; i < cell->details.size(); ++i) {
            const DetailData& d = cell->details[i];
            // `instancingDataIdx` is 8 bits wide, so 255 is the last index an item can carry.
            if (i > 255) {
                Log::Error(Format("Grass area ({0}, {1}) has more than 256 detail types; the rest are left out",
                                  areaId.x, areaId.y));
                break;
            }
            const bool usable = d.lodData && !d.lodData->lods.empty();
            // An unusable detail still gets an entry, because items refer to their data by index,
            // and a skipped one would shift those after it.
            if (area.instancingDataList.size() < i + 1) {
                auto data = std::make_unique<InstancingData>();
                if (usable) {
                    data->Init(d.lodData);
                    for (PropertyBlock& block : data->materialPropertyBlock)
                        area.SetMatererialBlock(block);
                }
                area.instancingDataList.push_back(std::move(data));
            }
            if (!usable) {
                Log::Error(Format("Grass detail {0} of area ({1}, {2}) has no LOD data", d.id, areaId.x, areaId.y));
                continue;
            }
            const auto& lods = d.lodData->lods;
            // The far end is a single global, so each area load overwrites it from its first
            // detail type: the distance of the second LOD, or 150 when there is only one.
            if (i == 0)
                SetGrassLod(0, lods.size() > 1 ? lods[1].distance : 150);
            const float lastDistance = lods.back().distance;
            for (const Vector3 p : d.positions) {
                auto item = std::make_shared<InstancingItemBoundsNode>();
                item->bounds = {p, {2, 2, 2}};
                item->customBounds = CustomBounds(item->bounds);
                item->instancingDataIdx = static_cast<std::uint8_t>(i);
                item->posi = {Math::ToInt(p.x), Math::ToInt(p.z)};
                item->areaId = areaId;
                item->settings = &settings;
                // `y` carries two values: the height and `k` times 10000, added away from zero so
                // that the sign of the height survives. With `k` at 2, a height of 12.5 becomes
                // 20012.5 and -3 becomes -20003. The two can be told apart while heights stay
                // below 10000 in size.
                const float k = static_cast<float>(m_random.Range(0, 4));
                const float s = p.y < 0 ? -1.0f : 1.0f;
                item->positionAndRot = {p.x, p.y + s * k * 10000, p.z, Time::Now()};
                item->maxSqrDistanceToCamera = lastDistance * lastDistance;
                item->customSphere = {item->bounds.center, item->bounds.extents.Magnitude()};
                item->tree = tree.get();
                tree->node->Add(item, false);
                // Set per item, so an area without positions does not take the early return above.
                area.itemsInTree = true;
            }
        }
    }
    // A root that has not split takes items without updating its box, as Add was told; deeper
    // nodes have already refreshed theirs up to the root.
    tree->node->CaculateBounds(false);
    // A node that was switched on while it held nothing is not fading in, so its new items would stay hidden until the
    // viewer left and came back: it is switched off, and the detection fades it in.
    tree->node->ForEachNode([this](ItemNode& node) {
        if (node.isActiveByDetect && !node.childrenData.empty() &&
            std::find(activeNodes.begin(), activeNodes.end(), &node) == activeNodes.end()) {
            node.isActiveByDetect = false;
            for (const auto& item : node.childrenData)
                item->isActiveByDetect = false;
        }
    });
    ForceDetection();
}

void TerrainGrassRuntime::OnAreaUnload(InstancingItemArea& area, bool real) {
    const GrassRect areaRect{area.position.x, area.position.y, AreaSize, AreaSize};
    if (!real) {
        tree->node->RemoveNode(areaRect, false, {});
        return;
    }
    ItemNode* node = nullptr;
    tree->node->GetNode(areaRect, node);
    if (node) {
        node->nodeIsActive = true;
        node->NodeDo([this](InstancingItemBoundsNode& item) { OnRemoveNode(item); });
    }
    // Every item of the area goes, wherever the tree holds it, and so do the nodes that are left empty.
    if (area.itemsInTree) {
        // Recovers column and row from the corner that OnUpdate computed: with the square at -512,
        // an area at 256 gives 768 / 256 = 3. Items carry the id from their cell asset, and only
        // those with an equal id are taken out.
        const Vector2Int id{(area.position.x - rect.x) / AreaSize, (area.position.y - rect.y) / AreaSize};
        tree->node->RemoveItems([id](const InstancingItemBoundsNode& item) { return item.areaId == id; },
                                [this](ItemNode& dropped) { DropNode(dropped); });
    }
    area.itemsInTree = false;
}

// Both lists hold raw pointers, so a node must leave them before it is freed, or a later
// UpdateActiveNodes would follow a dangling pointer.
void TerrainGrassRuntime::DropNode(ItemNode& node) {
    std::erase(activeNodes, &node);
    if (const auto found = FindFade(&node); found != fadeNodeList.end())
        fadeNodeList.erase(found);
}

std::vector<std::pair<TerrainGrassRuntime::ItemNode*, float>>::iterator TerrainGrassRuntime::FindFade(
    const ItemNode* node) {
    return std::find_if(fadeNodeList.begin(), fadeNodeList.end(),
                        [node](const auto& entry) { return entry.first == node; });
}

void TerrainGrassRuntime::SetUpdateNode(ItemNode& node) {
    if (std::find(activeNodes.begin(), activeNodes.end(), &node) == activeNodes.end())
        activeNodes.push_back(&node);
    // Starts slightly in the past, because UpdateActiveNodes measures the fade against the same
    // `detectTS` in this frame. A node that turns round in mid-fade gets a new start time instead
    // of a second entry.
    const float start = detectTS - 0.0001f;
    if (const auto found = FindFade(&node); found != fadeNodeList.end())
        found->second = start;
    else
        fadeNodeList.emplace_back(&node, start);
}

void TerrainGrassRuntime::UpdateCameraBounds(const Camera& camera) {
    const Bounds box{CameraPos, {25, 25, 25}};
    const Frustum frustum = camera.GetFrustum();
    for (std::size_t i = 0; i < 6; ++i) {
        detectionInfo.planes[i] = frustum.planes[i];
        detectionInfo.customPlanes[i].UpdatePlane(frustum.planes[i]);
    }
    const Ref<Transform>& transform = camera.GetTransform();
    detectionInfo.cameraForward = transform->Forward();
    detectionInfo.cameraRight = transform->Right();
    detectionInfo.cameraInnerSphere = {CameraPos, FAR_DISTANCE};
    detectionInfo.cameraBounds = CustomBounds(box);
    detectionInfo.cameraBounds1 = CustomBounds(Bounds{CameraPos, {27.5f, 27.5f, 27.5f}});
    // The boxes follow `CameraPos`, which may be the viewer's position, while this sphere follows
    // the camera itself, so distance detection and area streaming can have different centres.
    cameraSphere = {transform->Position(), FAR_DISTANCE};
}

void TerrainGrassRuntime::UpdateActiveNodes() {
    // Runs backwards because entries are erased on the way, which leaves the indexes still to
    // visit unshifted.
    for (std::size_t i = activeNodes.size(); i-- > 0;) {
        ItemNode* node = activeNodes[i];
        const auto fading = FindFade(node);
        if (!node->isActiveByDetect && node->fadeType == FadeType::None) {
            if (fading != fadeNodeList.end())
                fadeNodeList.erase(fading);
            activeNodes.erase(activeNodes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        float fade = 0;
        if (fading != fadeNodeList.end()) {
            const float elapsed = detectTS - fading->second;
            // The fade is over, or the camera was switched. A hidden node leaves the list, and a
            // shown one goes on with a fade of 0, fully visible.
            if (camChange || elapsed > FADE_TIME) {
                node->fadeType = FadeType::None;
                fadeNodeList.erase(fading);
                if (!node->isActiveByDetect) {
                    activeNodes.erase(activeNodes.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
            } else {
                // 0 is fully shown and 1 hidden: at `a` = 0.25, Show gives 0.75 and Hide gives
                // 0.25.
                const float a = std::min(elapsed * FADE_TIME_INV, 1.0f);
                fade = node->fadeType == FadeType::Show ? 1 - a : a;
            }
        }
        node->DetectCollision(fade);
    }
    if (!activeNodes.empty())
        camChange = false;
}

void TerrainGrassRuntime::OnUpdate() {
    if (!ENABLED_GRASS || !GraphicsDevice::Current().SupportsComputeShaders() || !globalGrassSetting || !cullingData ||
        !inited)
        return;
    if (m_CurTerrainGrassRuntime != this)
        SetGlobalParam();
    const Ref<Camera> camera = mainCamera();
    if (!camera)
        return;
    CameraPos = DetectDistByCam ? camera->GetTransform()->Position() : Quarv::StreamingLODManager::ViewerPos();
    UpdateCameraBounds(*camera);
    inCameraAreaList.clear();
    Shader::Globals().SetFloat(PropertyId(_GLOBAL_GRASS_TIME), Time::Now());
    // Counts go back to 0 before UpdateActiveNodes appends this frame's records, which the draws
    // at the end use.
    for (const auto& [id, area] : settings.areas) {
        area->show = false;
        for (const auto& data : area->instancingDataList)
            data->Clear();
    }
    detectTS = Time::RealTime();
    const Vector3 moved = cachedCamPos - CameraPos;
    // A viewer who stands still skips the walk over the tree. An area load later in this frame can
    // ask for a pass again, which then runs in the next one.
    if (m_forceDetect || Vector3::Dot(moved, moved) >= 1e-10f) {
        m_forceDetect = false;
        cachedCamPos = CameraPos;
        tree->node->DetectDist();
    }
    UpdateActiveNodes();
    areaTree->node->DetectCollision(cameraSphere, inCameraAreaList, settings);

    if (const auto scene = ZoEngine::ZoERoot::SceneImp(); scene && scene->Hero())
        playerStandingPositions[0] = {scene->Hero()->Position(), 1};

    const std::string& sceneName = GetSceneObject()->GetScene()->Name();
    for (const Vector2Int id : inCameraAreaList) {
        auto& slot = settings.areas[{id.x, id.y}];
        if (!slot) {
            slot = std::make_unique<InstancingItemArea>(this);
            // `position` is in whole metres and must match the squares of the tree; `positionf`
            // keeps the fraction of the domain's corner for the shader. With a minimum of -512.4,
            // column 2 gives 0 and -0.4.
            slot->position = {rect.x + AreaSize * id.x, rect.y + AreaSize * id.y};
            slot->positionf = {cullingData->bounds.Min().x + static_cast<float>(AreaSize * id.x),
                               cullingData->bounds.Min().z + static_cast<float>(AreaSize * id.y)};
        }
        InstancingItemArea& area = *slot;
        if (area.status == InstancingItemArea::Status::Unloading)
            area.Load(area.assetName);  // still holds its cell asset: a return builds no name
        else if (area.status == InstancingItemArea::Status::Empty)
            area.Load(Format(AreaNameFormat, sceneName, id.x, id.y));
        if (area.status == InstancingItemArea::Status::Loaded)
            area.show = true;
    }
    // Only loaded areas beyond the sphere's reach are hidden; one still loading is left to finish
    // and can be caught here in a later frame.
    for (const auto& [id, area] : settings.areas)
        if (area->status == InstancingItemArea::Status::Loaded && !area->show)
            area->Unload();
    for (const auto& [id, area] : settings.areas)
        area->Update();
    for (const Vector2Int id : inCameraAreaList) {
        InstancingItemArea* area = settings.Find(id);
        if (area && area->status == InstancingItemArea::Status::Loaded)
            for (const auto& data : area->instancingDataList)
                data->Draw(layer);
    }
}

void TerrainGrassRuntime::OnLateUpdate() {
    GenShaderID();
    Shader::Globals().SetVectorArray(PropertyId(_GlobalGrassStandPositionsId), playerStandingPositions);
    Shader::Globals().SetInt(PropertyId(_GlobalGrassStandPositionCountId), playerStandingCount);
}

void TerrainGrassRuntime::ClearSettings() {
    // A full unload without the delay. It takes the items out of the tree through DropNode, which
    // works on the two lists, so these are cleared afterwards.
    for (const auto& [id, area] : settings.areas)
        area->UnloadImmediately();
    activeNodes.clear();
    fadeNodeList.clear();
}

void TerrainGrassRuntime::OnDestroy() {
    // Before Init there are no areas to empty, because OnUpdate creates them and returns early
    // while `inited` is false.
    if (inited)
        ClearSettings();
    if (m_CurTerrainGrassRuntime == this)
        m_CurTerrainGrassRuntime = nullptr;
}

}  // namespace velk
