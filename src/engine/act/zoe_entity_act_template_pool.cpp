/*
 * Keeps one copied source per act name and parses a fresh act from it at each request. The
 * constructor picks the byte map or the text map, and the setter for the other form then does
 * nothing.
 */
#include "engine/act/zoe_entity_act_template_pool.h"

#include "engine/act/zoe_entity_act.h"

namespace velk::ZoEngine::Implement {
namespace {

template <class Source, class Given>
void Keep(std::unordered_map<std::string, Source>& pool, const std::string& actName, const Given& source) {
    // The size is checked before the name, so at 50 entries even setting a name already kept
    // empties the pool.
    if (static_cast<int>(pool.size()) >= ZoEEntityActTemplatePool::MaxCount) {
        pool.clear();
        return;
    }
    pool.insert_or_assign(actName, Source(source.begin(), source.end()));
}

}  // namespace

ZoEEntityActTemplatePool::ZoEEntityActTemplatePool() {
    if (ZoEActComponent::IsEditorMode)
        mTemplateStrPool.emplace();
    else
        mTemplateBytesPool.emplace();
}

void ZoEEntityActTemplatePool::SetActTemplate(const std::string& actName, ByteView bytes) {
    if (mTemplateBytesPool)
        Keep(*mTemplateBytesPool, actName, bytes);
}

void ZoEEntityActTemplatePool::SetActTemplate(const std::string& actName, const std::string& str) {
    if (mTemplateStrPool)
        Keep(*mTemplateStrPool, actName, str);
}

std::shared_ptr<ZoEEntityAct> ZoEEntityActTemplatePool::GetActTemplate(const std::string& actName) const {
    if (mTemplateBytesPool)
        if (const auto found = mTemplateBytesPool->find(actName); found != mTemplateBytesPool->end()) {
            auto act = std::make_shared<ZoEEntityAct>();
            act->ActName = actName;
            // This overload only reads: it neither plays the act nor caches the source again. A
            // failed parse still returns the act, with what was read.
            act->ParseAct(found->second);
            return act;
        }
    // An empty text counts as no template and gives null, while empty bytes are still parsed.
    if (mTemplateStrPool)
        if (const auto found = mTemplateStrPool->find(actName);
            found != mTemplateStrPool->end() && !found->second.empty()) {
            auto act = std::make_shared<ZoEEntityAct>();
            act->ActName = actName;
            act->ParseAct(found->second);
            return act;
        }
    return nullptr;
}

// Empties the map but leaves it engaged, so later setters still store.
void ZoEEntityActTemplatePool::Clear() {
    if (mTemplateBytesPool)
        mTemplateBytesPool->clear();
    if (mTemplateStrPool)
        mTemplateStrPool->clear();
}

}  // namespace velk::ZoEngine::Implement
