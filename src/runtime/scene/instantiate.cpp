/*
 * Deep-copies a tree of scene objects in two passes. Constructing an Instantiator first builds the
 * objects and components and records each with its source, then copies the registered fields,
 * turning references into the tree into references to the copies. After that the caller either
 * calls Place, sets a position if it has one, and calls Activate, or calls KeepAsTemplate alone.
 */
#include "runtime/scene/instantiate.h"

#include <algorithm>
#include <unordered_map>

#include "base/reflection/type.h"
#include "runtime/scene/scene.h"

namespace velk {

/// Makes one copy: first the objects and components, then their fields, which may refer to any of them.
class Instantiator {
public:
    explicit Instantiator(const SceneObject& source) : m_root(CopyTree(source)) {
        // Remap does a binary search, so the sort must come after the last pair is added and
        // before the first field is copied.
        std::ranges::sort(m_copies, {}, &Copy::source);
        for (const Copy& copy : m_copies)
            CopyFields(ObjectView::Of(copy.result), ObjectView::Of(copy.source));
    }

    void Place(const Ref<Transform>& parent) {
        m_root.m_name += "(Clone)";
        m_root.Relink(parent.Get(), Scene::Active());
        m_root.m_transform->OnReparented(false);
    }

    Transform& RootTransform() const { return *m_root.m_transform; }

    Ref<SceneObject> Activate() {
        const Ref<SceneObject> root = &m_root;
        m_root.RefreshActive();
        if (SceneObject* parent = m_root.ParentObject())
            parent->AnnounceChildrenChanged();
        return root;
    }

    // Keeps the source's name and does not call RefreshActive, unlike the path through Place and
    // Activate.
    Ref<SceneObject> KeepAsTemplate() {
        m_root.Relink(nullptr, Scene::Templates());
        return &m_root;
    }

private:
    struct Copy {
        const Object* source;
        Object* result;
    };

    SceneObject& CopyTree(const SceneObject& source) {
        SceneObject& object = *new SceneObject(source.m_name, source.m_transform->m_class->create());
        object.m_layer = source.m_layer;
        object.m_activeSelf = source.m_activeSelf;
        m_copies.push_back({&source, &object});

        for (std::size_t i = 0; i < source.m_components.size(); ++i) {
            const Component& component = *source.m_components[i];
            // Component 0 is the transform, which the new object already got through its
            // constructor.
            if (i > 0)
                object.Adopt(*component.m_class->create());
            object.m_components[i]->m_enabled = component.m_enabled;
            m_copies.push_back({&component, object.m_components[i].Get()});
        }
        for (const Ref<Transform>& child : source.m_transform->m_children)
            CopyTree(*child->GetSceneObject()).Relink(object.m_transform.Get(), {});
        return object;
    }

    void CopyFields(ObjectView to, ObjectView from) {
        if (const Type* type = Type::Find(*from.type))
            CopyFields(*type, to.address, from.address);
    }

    void CopyFields(const Type& type, void* to, const void* from) {
        // Both objects have one layout, so a field lies at one offset in both.
        type.ForEachField(to, [&](const FieldInfo& field, void* address) {
            const auto offset = static_cast<char*>(address) - static_cast<char*>(to);
            CopyValue(*field.type, address, static_cast<const char*>(from) + offset);
        });
    }

    void CopyValue(const Type& type, void* to, const void* from) {
        const Type::Shape& shape = type.GetShape();
        switch (shape.kind) {
            case TypeKind::Handle:
            case TypeKind::Boxed: return shape.unbox(to, Remap(shape.box(from)));
            case TypeKind::Pointer: return shape.unbox(to, CopyPointee(shape.box(from)));
            case TypeKind::List:
            case TypeKind::Map:
            case TypeKind::Optional: return CopyItems(shape, to, from);
            case TypeKind::Record:
                // Assigns the record as a whole, then goes over its registered fields again so
                // that references inside it are remapped too.
                shape.assign(to, from);
                return shape.isPlainData ? void() : CopyFields(type, to, from);
            default: return shape.assign(to, from);
        }
    }

    void CopyItems(const Type::Shape& shape, void* to, const void* from) {
        // Plain elements need no remapping, so one assignment does for the whole container. A map
        // goes item by item even with plain values, since its keys pass through CopyValue too.
        if (!shape.key && shape.element->GetShape().isPlainData)
            return shape.assign(to, from);
        shape.clear(to);
        shape.forEach(from, [&](const void* key, const void* item) {
            shape.append(to, [&](void* newKey, void* newItem) {
                if (key)
                    CopyValue(*shape.key, newKey, key);
                CopyValue(*shape.element, newItem, item);
            });
        });
    }

    // A reference to a child in the copied tree finds the pair with that source and yields the
    // child's copy. One to an outside object lands on a pair with another source, or on the end,
    // and is returned as it was, and so is an empty one.
    Value Remap(Value value) const {
        const auto* handle = value.Peek<Ref<Object>>();
        const Object* target = handle ? handle->Get() : nullptr;
        const auto found = std::ranges::lower_bound(m_copies, target, {}, &Copy::source);
        return found != m_copies.end() && found->source == target ? Value(Ref<Object>(found->result)) : value;
    }

    Value CopyPointee(const Value& pointer) {
        const ObjectView source = pointer.Target();
        const Type* type = source ? Type::Find(*source.type) : nullptr;
        // An object of an unregistered type, or of one that cannot be created, stays shared
        // between source and copy.
        if (!type || !type->CanCreate())
            return pointer;
        // Two pointers to one object in the source lead to one copy, not two.
        if (const auto found = m_pointees.find(source.address); found != m_pointees.end())
            return found->second;

        // Recorded before its fields are copied, so that an object which points back to itself
        // finds this entry instead of recursing without end.
        const Value copy = m_pointees[source.address] = type->Create();
        CopyFields(*type, copy.Target().address, source.address);
        return copy;
    }

    /// Sorted by source, only to be searched.
    std::vector<Copy> m_copies;
    std::unordered_map<const void*, Value> m_pointees;
    // Must be declared after the containers: members are initialized in this order, and the
    // initializer of m_root runs CopyTree, which fills m_copies.
    SceneObject& m_root;
};

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, const Ref<Transform>& parent) {
    Instantiator copy(*source);
    copy.Place(parent);
    return copy.Activate();
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& source, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent) {
    Instantiator copy(*source);
    copy.Place(parent);
    // Set after Place, because a world position depends on the parent, and before Activate, so
    // that the object is activated where it belongs.
    copy.RootTransform().SetPosition(position);
    copy.RootTransform().SetRotation(rotation);
    return copy.Activate();
}

Ref<SceneObject> CopyAsTemplate(const Ref<SceneObject>& source) {
    return Instantiator(*source).KeepAsTemplate();
}

}  // namespace velk
