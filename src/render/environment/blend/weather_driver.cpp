/*
 * Builds a small blend tree in each update and hands its root to the sub-drivers. The base sets
 * must be in place before the overlays, since each overlay is combined with its base as it
 * arrives. The final step distributes the root and empties the tree. Nodes come from a shared pool
 * and may be used only until the next reset.
 */
#include "render/environment/blend/weather_driver.h"

#include "render/environment/environment_driver.h"

namespace velk::ES {

void WeatherDriver::ComEnvirNode::Reset() {
    m_Envir = ComEnvir::Default();
    m_Percent = 0;
    m_Parent = m_Start = m_End = nullptr;
}

void WeatherDriver::ComEnvirNode::Reset(const ComEnvir& set) {
    Reset();
    m_Envir = set;
}

void WeatherDriver::ComEnvirNode::Reset(ComEnvirNode* start, ComEnvirNode* end, float percent) {
    m_Parent = nullptr;
    m_Start = start;
    m_End = end;
    m_Percent = percent;
    // Blended at once, so the children must be final by now; later changes to a child do not reach
    // this node.
    m_Envir =
        ComEnvir::Lerp(start ? start->m_Envir : ComEnvir::Default(), end ? end->m_Envir : ComEnvir::Default(), percent);
    if (start)
        start->m_Parent = this;
    if (end)
        end->m_Parent = this;
}

WeatherDriver::ComEnvirMgr::ComEnvirMgr() {
    m_Free.reserve(BufferCount);
    Reset();
}

void WeatherDriver::ComEnvirMgr::Reset() {
    m_Root = nullptr;
    m_Free.clear();
    // Nodes keep their old contents here; they are overwritten when a set or a pair of children is
    // put in.
    for (ComEnvirNode& node : m_Buffer)
        m_Free.push_back(&node);
    m_Overflow.clear();
}

WeatherDriver::ComEnvirNode* WeatherDriver::ComEnvirMgr::CreateNodeInCache() {
    // Separate allocations keep the node pointers valid while the vector grows.
    if (m_Free.empty())
        return m_Overflow.emplace_back(std::make_unique<ComEnvirNode>()).get();
    ComEnvirNode* node = m_Free.back();
    m_Free.pop_back();
    return node;
}

WeatherDriver::ComEnvirNode* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(const ComEnvir& set) {
    ComEnvirNode* node = CreateNodeInCache();
    node->Reset(set);
    return node;
}

WeatherDriver::ComEnvirNode* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(ComEnvirNode* start, ComEnvirNode* end,
                                                                            float percent) {
    // A lone side passes through whole, whatever the weight; this is how the first pair added
    // becomes the root.
    if (!start || !end)
        return start ? start : end;
    ComEnvirNode* node = CreateNodeInCache();
    node->Reset(start, end, percent);
    return node;
}

WeatherDriver::ComEnvirNode* WeatherDriver::ComEnvirMgr::CreateComEnvirNode(const ComEnvir& start, const ComEnvir& end,
                                                                            float percent) {
    ComEnvirNode* first = CreateComEnvirNode(start);
    return CreateComEnvirNode(first, CreateComEnvirNode(end), percent);
}

void WeatherDriver::ComEnvirMgr::AddRightComEnvirNodes(ComEnvirNode* node, float percent) {
    if (!node)
        return;
    node->m_Parent = nullptr;
    m_Root = CreateComEnvirNode(m_Root, node, percent);
}

void WeatherDriver::ComEnvirMgr::AddLeftComEnvirNodes(ComEnvirNode* node, float percent) {
    if (!node)
        return;
    node->m_Parent = nullptr;
    m_Root = CreateComEnvirNode(node, m_Root, percent);
}

void WeatherDriver::Init(EnvironmentDriver* owner, const Ref<Light>& mainLight, const Ref<Light>& fillLight,
                         const SkyBoxData& skyBoxData, const Ref<Volume>& volume) {
    m_EnvDriver = owner;
    m_BrightnessDriver.Init();
    m_LightingDriver.Init(mainLight, fillLight);
    m_SkyBoxDriver.Init(skyBoxData, volume);
    m_FogDriver.Init();
}

void WeatherDriver::Destroy() {
    m_BrightnessDriver.Destroy();
    m_LightingDriver.Destroy();
    m_SkyBoxDriver.Destroy();
    m_FogDriver.Destroy();
}

void WeatherDriver::Enable(bool enable) {
    // A tree left from before the switch must not reach the sub-drivers.
    m_EnvMgr.Reset();
    m_BrightnessDriver.Enable(enable);
    m_LightingDriver.Enable(enable);
    m_SkyBoxDriver.Enable(enable);
    m_FogDriver.Enable(enable);
}

void WeatherDriver::UpdateData(const Ref<Light>& mainLight, const Ref<Light>& fillLight, const SkyBoxData& skyBoxData,
                               const Ref<Volume>& volume) {
    m_LightingDriver.SetLightData(mainLight, fillLight);
    m_SkyBoxDriver.SetSkyBoxData(skyBoxData, volume);
}

void WeatherDriver::SetBaseEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_ComEnvirDayBase = day;
    m_ComEnvirNightBase = night;
}

WeatherDriver::ComEnvirNode* WeatherDriver::Leaf(const ComEnvir& overlay, const ComEnvir& base) {
    ComEnvirNode* leaf = m_EnvMgr.CreateComEnvirNode(overlay);
    // Combined before the leaf joins a pair, because the pair blends its children on creation.
    leaf->m_Envir.CombineWith(base);
    return leaf;
}

void WeatherDriver::AddPair(const ComEnvir& day, const ComEnvir& night, bool weather) {
    // A weight that is not a number counts as no weather and as day, so that a pair always has a side.
    const float fade = EnvironmentDriver::MainWeatherFadePercentage;
    if (weather ? !(fade > 0) : fade >= 1)
        return;
    const float toNight = EnvironmentDriver::Day2NightPercentage;
    // At weight 0 only the day leaf exists, at 1 only the night leaf. With 0.5 and a fade of 0.25,
    // the two pairs take three nodes each and their join one, seven of the eight pooled; the root
    // is then 75% default and 25% weather.
    ComEnvirNode* dayLeaf = !(toNight >= 1) ? Leaf(day, m_ComEnvirDayBase) : nullptr;
    ComEnvirNode* nightLeaf = toNight > 0 ? Leaf(night, m_ComEnvirNightBase) : nullptr;
    ComEnvirNode* pair = m_EnvMgr.CreateComEnvirNode(dayLeaf, nightLeaf, toNight);
    // Weather goes right and default goes left, so one pair of each gives the same tree in either
    // call order.
    if (weather)
        m_EnvMgr.AddRightComEnvirNodes(pair, fade);
    else
        m_EnvMgr.AddLeftComEnvirNodes(pair, fade);
}

void WeatherDriver::PostUpdate() {
    if (const ComEnvirNode* root = m_EnvMgr.Root()) {
        m_BrightnessDriver.SetEnvColors(root->m_Envir.m_EnvColor);
        m_LightingDriver.SetLightColor(root->m_Envir.m_LightColor, root->m_Envir.m_EnvColor);
        // An inner root passes on its two sides and the weight, which leaves the last sky blend to
        // the sky driver's write.
        if (root->m_Start && root->m_End)
            m_SkyBoxDriver.SetSkyBox(root->m_Start->m_Envir.m_SkyBox, root->m_End->m_Envir.m_SkyBox, root->m_Percent);
        else
            m_SkyBoxDriver.SetSkyBox(root->m_Envir.m_SkyBox);
        m_FogDriver.SetFog(root->m_Envir.m_Fog);
    }
    // Only after the sub-drivers have their copies, since this deletes the overflow nodes, and the
    // root may be one.
    m_EnvMgr.Reset();
    m_SkyBoxDriver.Update();
}

void WeatherDriver::DoApply(CommandBuffer& buffer) const {
    // The sky is absent here because its materials are written in the update, not for each camera.
    m_BrightnessDriver.DoApply(buffer);
    m_LightingDriver.DoApply(buffer);
    m_FogDriver.DoApply(buffer);
}

}  // namespace velk::ES
