/*
 * Carries one grass area through its states: Load starts an asynchronous request, OnLoadFinish
 * takes the result, Unload hides the area, and Update empties it once it has stayed hidden too
 * long. The controller hears of a finished load and of both kinds of unload, so that the item tree
 * follows.
 */
#include "render/environment/grass/instancing_item_area.h"

#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/scene/time.h"

namespace velk {

InstancingItemArea::~InstancingItemArea() {
    *m_self = nullptr;
    if (resLoader && ZoEngine::ZoERoot::HasResMgr())
        resLoader->Release(-1);
}

void InstancingItemArea::Load(const std::string& name) {
    if (status == Status::Unloading) {
        // The cell asset is still held: nothing is loaded again.
        status = Status::Loaded;
        controllerV2->OnAreaLoad(*this);
        return;
    }
    assetName = name;
    status = Status::Loading;
    if (!ZoEngine::ZoERoot::HasResMgr())
        return;
    // A result passes only if no newer load and no full unload has raised the counter since its
    // request was made.
    const int number = ++m_loadNumber;
    const std::weak_ptr<InstancingItemArea*> self = m_self;
    resLoader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
        name, TypeOf<TerrainCellData>(),
        [self, number](const std::string& loaded, const Ref<Object>& asset) {
            const auto area = self.lock();
            if (area && *area && (*area)->m_loadNumber == number)
                (*area)->OnLoadFinish(loaded, asset);
        },
        ZoEngine::LoadPriority::Prior);
}

void InstancingItemArea::OnLoadFinish(const std::string& /*name*/, const Ref<Object>& asset) {
    if (status != Status::Loading)
        return;
    setting = asset.As<TerrainCellData>();
    status = Status::Loaded;
    controllerV2->OnAreaLoad(*this);
}

void InstancingItemArea::Unload() {
    status = Status::Unloading;
    controllerV2->OnAreaUnload(*this, false);
}

void InstancingItemArea::Update() {
    if (status != Status::Unloading) {
        // The time covers one stretch of hiding: 10 s hidden, a return and another 10 s do not
        // reach `UnloadDelay`.
        unloadTime = 0;
        return;
    }
    unloadTime += Time::DeltaTime();
    if (unloadTime > UnloadDelay)
        UnloadImmediately();
}

void InstancingItemArea::UnloadImmediately() {
    if (status == Status::Empty)
        return;
    status = Status::Empty;
    // The tree lets go of the area's items before the instance data and the cell asset they came
    // from are released.
    controllerV2->OnAreaUnload(*this, true);
    for (const auto& data : instancingDataList)
        if (data)
            data->OnDestroy();
    instancingDataList.clear();
    ++m_loadNumber;
    if (ZoEngine::ZoERoot::HasResMgr() && resLoader)
        resLoader->Release(-1);
    resLoader = nullptr;
    setting = {};
}

void InstancingItemArea::SetMatererialBlock(PropertyBlock& block) const {
    if (!setting)
        return;
    block.SetTexture("_GrassDensityStrengthAndHeight", setting->grassAndHeightTexture);
    block.SetTexture("_AreaTex", setting->colorAndMaskTexture);
    // Without a lightmap no texture is set here, while both scale and offset vectors still are.
    if (setting->lightmap)
        block.SetTexture("_Lightmap", setting->lightmap);
    block.SetVector("_Lightmap_ST", setting->lightmapTillingOffset);
    block.SetVector("_TerrainLightmap_ST", setting->terrainLightmapTillingOffset);
    block.SetVector("_Grass_Anchor_Position", {positionf.x, positionf.y, 0, 0});
}

}  // namespace velk
