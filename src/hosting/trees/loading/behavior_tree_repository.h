#pragma once

#include "base/errors.h"
#include "base/xml/xml_node.h"
#include "hosting/trees/loading/shared_cache.h"

namespace velk::BehaviorTree {

/// The parsed documents, by tree name. Nothing expires. Safe on any thread.
class BehaviorTreeRepository {
public:
    /// Null when there is none.
    std::shared_ptr<const XmlNode> GetBehaviorTree(const std::string& filePath) const {
        return m_xmlRepository.Find(filePath);
    }
    bool Contain(const std::string& filePath) const { return GetBehaviorTree(filePath) != nullptr; }

    void RegisterTree(const std::string& filePath, std::shared_ptr<const XmlNode> xmlFile) {
        if (!xmlFile)
            throw ArgumentException("The registered archetype must not be null.");
        m_xmlRepository.Store(filePath, std::move(xmlFile));
    }

    void RemoveTrees(const std::string& treeName) { m_xmlRepository.Store(treeName, nullptr); }
    void Clear() { m_xmlRepository.Clear(); }

private:
    SharedCache<const XmlNode> m_xmlRepository;
};

}  // namespace velk::BehaviorTree
