#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace velk::Utils {

/// A plain object that passes `Start`, `Update` and `Dispose` on to its children, in the order they were added. A
/// pass visits the children that were there when it began. It has nothing to do with the engine's class of this name.
class ComponentObject {
public:
    virtual ~ComponentObject() = default;

    virtual void Start() { Pass(&ComponentObject::Start); }
    virtual void Update() { Pass(&ComponentObject::Update); }
    /// Drops the children afterwards.
    virtual void Dispose() {
        Pass(&ComponentObject::Dispose);
        childs.clear();
    }

    template <class T>
    std::shared_ptr<T> AddComponent() {
        auto child = std::make_shared<T>();
        childs.push_back(child);
        return child;
    }

    /// The first `T`; null when there is none.
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        const auto found = FindFirst<T>();
        return found == childs.end() ? nullptr : std::dynamic_pointer_cast<T>(*found);
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : childs)
            if (auto match = std::dynamic_pointer_cast<T>(child))
                found.push_back(std::move(match));
        return found;
    }

    /// Drops the first `T`, without disposing of it.
    template <class T>
    void RemoveComponent() {
        if (const auto found = FindFirst<T>(); found != childs.end())
            childs.erase(found);
    }

private:
    template <class T>
    auto FindFirst() const {
        return std::ranges::find_if(childs, [](const auto& child) { return dynamic_cast<T*>(child.get()) != nullptr; });
    }

    void Pass(void (ComponentObject::*hook)()) const {
        for (const auto& child : std::vector(childs))
            (*child.*hook)();
    }

    std::vector<std::shared_ptr<ComponentObject>> childs;
};

}  // namespace velk::Utils
