/*
 * Builds a tree of scene objects from the JSON of a prefab or scene file. All the work happens in
 * the constructor of `TemplateBuilder`: `BuildNode` makes the objects and components, then
 * `FillNode` walks the same JSON to fill the components. `m_components` links the two walks by the
 * address of each component's JSON, so the source must stay in place between them. References that
 * start with '#' are sought in this tree by `FindInTree`, which also serves as the importer's
 * `derive`; others go to `Import::Resolve`.
 */
#include <unordered_map>

#include "base/text/format.h"
#include "runtime/assets/import/checked_content.h"
#include "runtime/assets/import/importer.h"
#include "runtime/graphics/resources/gradient.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

/// The object at `path` ("Arm/Hand", or empty for the root) or its component: the one named after an '@', else the
/// first `type`.
Ref<Object> FindInTree(const Ref<Object>& tree, std::string_view path, const Type& type) {
    // "Arm/Hand@Camera" splits into the path "Arm/Hand" and the type "Camera". If no type has that
    // name, the path keeps its '@' and is sought whole as an object path.
    const std::size_t at = path.rfind('@');
    const Type* named = at == path.npos ? nullptr : Type::Find(path.substr(at + 1));
    if (named)
        path = path.substr(0, at);

    const Ref<Transform>& root = tree.As<SceneObject>()->GetTransform();
    const Ref<Transform> node = path.empty() ? root : root->Find(path);
    if (!node)
        return {};
    const Ref<SceneObject>& object = node->GetSceneObject();
    // Without an '@', a request for a scene object yields the node itself; only other types are
    // sought among its components.
    if (!named && IsOfType(object, type))
        return object;
    return object->GetComponent(named ? *named : type);
}

/// Walks the source twice: first it makes the objects and components, then it sets their fields, which may refer to
/// any of them.
class TemplateBuilder {
public:
    TemplateBuilder(const Json& source, Import& import)
        : m_import(import), m_root(SceneObject::CreateTemplate(import.AssetName())) {
        m_mapper.readReference = {this, &TemplateBuilder::ReadReference};
        AddMinMaxForms(m_mapper);
        import.Publish(m_root);
        // The order matters: a field filled in the second walk may point to a component that
        // stands later in the file.
        BuildNode(source, *m_root);
        FillNode(source);
    }

private:
    // `AtJsonPlace` wraps each visit with the item's index, so that a fault can tell where in the
    // file it lies.
    static void ForEachItem(const Json& list, FunctionRef<void(const Json&)> visit) {
        for (std::size_t i = 0; i < list.Items().size(); ++i)
            AtJsonPlace(i, [&] { visit(list.Items()[i]); });
    }

    void BuildNode(const Json& node, SceneObject& object) {
        for (const Json::Member& member : node.Members())
            AtJsonPlace(member.key, [&] { BuildMember(member.key, member.value, object); });
    }

    // Sets what belongs to the object itself at once, as none of it goes through `m_components`. A
    // child is created with an empty name under this transform and gets its own when its "name"
    // member is read.
    void BuildMember(std::string_view key, const Json& value, SceneObject& object) {
        const Ref<Transform> transform = object.GetTransform();
        if (key == "name")
            object.SetName(m_mapper.Read<std::string>(value));
        else if (key == "active")
            object.SetActive(m_mapper.Read<bool>(value));
        else if (key == "layer")
            object.SetLayer(m_mapper.Read<int>(value));
        else if (key == "position")
            transform->SetLocalPosition(m_mapper.Read<Vector3>(value));
        else if (key == "rotation")
            transform->SetLocalEulerAngles(m_mapper.Read<Vector3>(value));
        else if (key == "scale")
            transform->SetLocalScale(m_mapper.Read<Vector3>(value));
        else if (key == "components")
            AddComponents(value, object);
        else if (key == "children")
            ForEachItem(value, [&](const Json& child) { BuildNode(child, *SceneObject::Create("", transform)); });
        else
            throw FormatException("A scene object has no such field.");
    }

    // `listed` holds what this list has claimed so far. With two entries of one type, the second
    // skips the component claimed by the first and adds another.
    void AddComponents(const Json& list, SceneObject& object) {
        std::vector<Ref<Component>> listed;
        ForEachItem(list, [&](const Json& source) {
            const Type& type = JsonMapper::NamedType(source, TypeOf<Component>());
            // The transform, or a component that an earlier one brought along, is described rather than doubled.
            const auto present = std::ranges::find_if(object.Components(), [&](const Ref<Component>& component) {
                return *component.BoxedTarget().type == type.Id() && std::ranges::count(listed, component) == 0;
            });
            listed.push_back(present != object.Components().end() ? *present : object.AddComponent(type));
            // Keyed by the JSON node's address, which `FillComponent` looks up again in the second
            // walk.
            m_components[&source] = listed.back();
        });
    }

    // Needs no check for unknown members, because `BuildMember` has thrown for them already.
    void FillNode(const Json& node) {
        for (const Json::Member& member : node.Members())
            AtJsonPlace(member.key, [&] {
                if (member.key == "components")
                    ForEachItem(member.value, [&](const Json& source) { FillComponent(source); });
                else if (member.key == "children")
                    ForEachItem(member.value, [&](const Json& child) { FillNode(child); });
            });
    }

    // Without a registered check the fields are read in one go and a fault ends the import. With
    // one, each member is read under its own `try`, so a fault costs only that field.
    void FillComponent(const Json& source) {
        const Ref<Component>& component = m_components.at(&source);
        const ObjectView object = ObjectView::Of(&*component);
        const Type& type = *Type::Find(*object.type);
        const CheckedContent::Check check = CheckedContent::Find(type);
        if (!check)
            return m_mapper.ReadFields(source, object);

        const auto report = [&](std::string_view field, std::string_view reason) {
            Log::Warning(
                Format("{0}: {1}: {2}.{3}: {4}", m_import.AssetName(), PathOf(*component), type.Name(), field, reason));
        };
        for (const Json::Member& member : source.Members()) {
            // The type's name stands among the members but is no field.
            if (member.key == JsonMapper::TYPE_KEY)
                continue;
            try {
                AtJsonPlace(member.key, [&] {
                    const FieldInfo* field = type.FindField(member.key);
                    if (!field)
                        throw FormatException(type.Name() + " has no such field.");
                    // Reads straight into the component's memory at the field's address.
                    m_mapper.Read(member.value, *field->type, type.FieldAddress(object.address, member.key));
                });
            } catch (const JsonPlaceException& fault) {
                report(fault.place, fault.reason);
            }
        }
        // Runs after all members, so the check sees the final values, including defaults kept by
        // fields that failed.
        for (const ContentFault& fault : check(*component))
            report(fault.field, fault.reason);
    }

    /// From the root's name down to the component's object, by '/'.
    static std::string PathOf(const Component& component) {
        // Climbs from the component to the root and puts each name in front: "Hand", then
        // "Arm/Hand", then "Root/Arm/Hand".
        std::string path;
        for (Ref<Transform> node = component.GetTransform(); node; node = node->Parent())
            path = node->GetSceneObject()->Name() + (path.empty() ? "" : "/") + path;
        return path;
    }

    // "#Arm/Hand" stays inside this tree and "#" alone means its root. The target is tested
    // against `type`, so a missing node and a wrong type both throw.
    Value ReadReference(const Json& json, const Type& type) {
        const std::string reference = json.ToString();
        if (!reference.starts_with('#'))
            return m_import.Resolve(reference, type);
        const Ref<Object> target = FindInTree(m_root, std::string_view(reference).substr(1), type);
        if (!IsOfType(target, type))
            throw FormatException(Format("'{0}' leads to no {1}.", reference, type.Name()));
        return target;
    }

    Import& m_import;
    Ref<SceneObject> m_root;
    JsonMapper m_mapper;
    std::unordered_map<const Json*, Ref<Component>> m_components;
};

void BuildTemplate(std::any& decoded, Import& import) {
    // The temporary is done once constructed; the tree lives on through `Import::Publish`.
    TemplateBuilder(std::any_cast<const Json&>(decoded), import);
}

}  // namespace

const Importer TEMPLATE_IMPORTER{DecodeJson, BuildTemplate, FindInTree};

}  // namespace velk
