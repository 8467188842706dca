#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/math/matrix4.h"
#include "base/random.h"
#include "render/environment/grass/bounds_nodes.h"
#include "render/environment/grass/instancing_item_area.h"
#include "runtime/graphics/resources/property_block.h"
#include "runtime/scene/component.h"

namespace velk {

class Camera;
class GlobalGrassSettingScriptable;
class TerrainCullingData;

/// Matrices of the grass shaders.
struct GrassUtil {
    /// World to local of a turn by `r` radians about +y placed at `v`.
    static Matrix4 Rotate2DToW2LMatrix(Vector3 v, float r);
    /// A copy whose translation is rebuilt from its own m20 and m22 in place of the sine and cosine.
    static Matrix4 SetMatrix(const Matrix4& matrix, Vector3 v);
};

/// Streams and draws the painted grass of one scene.
///
/// Two quadtrees cull on the processor: one over the scene's 256 m areas, one over every grass item of the loaded
/// areas. Areas near the camera load their cell asset, leave softly when the camera goes (hidden at once, emptied
/// 15 s later), and draw their visible items in indirect instanced batches of 512. Items fade in and out over
/// 0.75 s as the viewer comes and goes, and the shaders bend the grass where actors stand.
class TerrainGrassRuntime final : public Component {
public:
    static constexpr int MAX_INSTANCE_COUNT = 512;
    static constexpr int STANDINGPOS_NUM = 4;
    static constexpr float FAR_DISTANCE = 50;
    static constexpr int AreaSize = 256;
    static constexpr const char* AreaNameFormat = "{0}_TerrainCellData{1}_{2}.asset";
    static constexpr float FADE_TIME = 0.75f;
    static constexpr float FADE_TIME_INV = 1.33f;
    static constexpr float FADE_HEIGHT = 1.0f;

    using FadeType = GrassFadeType;
    using ItemNode = QuadBoundsNode<InstancingItemBoundsNode>;

    struct TransformInfo {
        bool Changed(Vector3 _p, Quaternion _r) const;

        Vector3 p;
        Quaternion r;
    };

    /// Shader property handles, looked up once by `GenShaderID`.
    static inline int _GlobalGrassStandPositionsId = 0;
    static inline int _GlobalGrassStandPositionCountId = 0;
    static inline int _GrassMatrixs_W2LId = 0;
    static inline int _GrassMatrixsId = 0;
    static inline int _GLOBAL_GRASS_TIME = 0;
    static inline int AreaTexId = 0;
    static inline int GrassNoiseTex = 0;
    static inline int GrassNoiseColorId11 = 0;
    static inline int GrassNoiseColorId12 = 0;
    static inline int GrassChangeValue = 0;
    static inline int GrassDensityHeightFactor = 0;
    static inline int GrassDensityStrengthAndHeightId = 0;
    static inline int GrassRolePositionId0 = 0;
    static inline int TerrainMinId = 0;
    static inline int TerrainMaxId = 0;
    static inline int LightMapId = 0;
    static inline int Lightmap_ST_Id = 0;
    static inline int TerrainSizeId = 0;
    static inline int TerrainLightmap_ST_Id = 0;
    static inline int WindTexID = 0;
    static inline int _Global_Gust_Freq_ID = 0;
    static inline int _Global_Gust_Speed_ID = 0;
    static inline int _Global_Gust_Strength_ID = 0;
    static inline int _Global_Lightmap_Multiplier_ID = 0;
    static inline int _Global_Gust_Highlight_Strength_ID = 0;
    static inline int _Grass_Anchor_Position_Id = 0;
    static inline int Grass_Transmission_Param_ID = 0;
    static inline int Global_Grass_Shadow_Fade_ID = 0;
    static inline int Global_Grass_Noise_ST_ID = 0;
    static inline int Global_Grass_Color_ID = 0;

    /// Grass cull size of the quality level; written by the quality settings.
    static inline float cullSize = 0.2f;
    static inline TerrainGrassRuntime* m_CurTerrainGrassRuntime = nullptr;
    static inline DetectionInfo detectionInfo;
    static inline bool WithoutGrow = false;
    /// Real time since start-up, taken each frame before detection.
    static inline float detectTS = 0;
    /// False stops all grass work.
    static inline bool ENABLED_GRASS = true;
    static inline std::array<Matrix4, 4> matrixs = {Matrix4{{}}, Matrix4{{}}, Matrix4{{}}, Matrix4{{}}};
    static inline std::array<Matrix4, 4> w2l_matrixs = {Matrix4{{}}, Matrix4{{}}, Matrix4{{}}, Matrix4{{}}};
    /// Where actors stand; slot 0 is the hero's.
    static inline std::array<Vector4, STANDINGPOS_NUM> playerStandingPositions{};
    static inline int playerStandingCount = 1;
    static inline bool fadeEnable = true;

    ~TerrainGrassRuntime() override;

    void Init();
    void SetGlobalParam();
    void SetGlobalMatrix();
    static void GenShaderID();

    /// The engine's main camera, cached; a change sets `camChange`.
    Ref<Camera> mainCamera();
    const Ref<TerrainCullingData>& cur_cullingData() const { return cullingData; }

    static void SetStandingPosition(Vector3 v);
    static void AddStandingPos(Vector3 pos);
    static void RemoveStandingPos(Vector3 pos);

    static void SetGrassLod(float nearEnd, float farEnd);
    std::vector<float> GetGrassLOD() const;
    /// The list must hold an entry for each LOD; a shorter one (or none) throws `ArgumentException` and changes
    /// nothing.
    void SetGrassLOD(const std::vector<float>& distances);

    void OnAreaLoad(InstancingItemArea& area);
    void OnAreaUnload(InstancingItemArea& area, bool real);
    void OnRemoveNode(IBoundsNodeData& /*nd*/) {}
    void SetUpdateNode(ItemNode& node);
    void UpdateCameraBounds(const Camera& camera);
    void UpdateActiveNodes();

    static float NextPowerOf2(float x);
    static Vector2 ToVector2(Vector3 v) { return {v.x, v.z}; }

    int layer = 0;
    Ref<TerrainCullingData> cullingData;
    Ref<GlobalGrassSettingScriptable> globalGrassSetting;
    Vector4 modelScale{1, 1, 1, 1};
    /// Detect from the main camera's position rather than the level-of-detail viewer.
    bool DetectDistByCam = false;
    /// Not read.
    float camaraRangeRatio = 0.5f;
    CameraInfo cameraInfo;

    bool inited = false;
    CustomBounds cullingDataBounds;
    GrassRect rect;
    std::unique_ptr<QuadBoundsTree<InstancingItemBoundsNode>> tree;
    std::unique_ptr<QuadBoundsTree<AreaBoundsNode>> areaTree;
    int xAreaCount = 0;
    int yAreaCount = 0;
    InstancingItemAreaGrid settings;
    CustomSphere cameraSphere;
    std::vector<Vector2Int> inCameraAreaList;
    Vector3 CameraPos;
    Vector3 cachedCamPos;
    bool camChange = false;
    std::vector<ItemNode*> activeNodes;
    /// Fading nodes with the `detectTS` at which their fade began; a small list, so that steady frames allocate
    /// nothing.
    std::vector<std::pair<ItemNode*, float>> fadeNodeList;

protected:
    void OnStart() override { Init(); }
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ClearSettings();
    /// Makes the next frame run the item detection wherever the viewer stands.
    void ForceDetection() { m_forceDetect = true; }
    void DropNode(ItemNode& node);
    std::vector<std::pair<ItemNode*, float>>::iterator FindFade(const ItemNode* node);

    Ref<Camera> m_mainCamera;
    Random m_random{2231};
    bool m_forceDetect = false;
};

}  // namespace velk
