/*
 * Keeps the tree of scene objects: where each one hangs, whether it is active, which components it
 * has and how it is torn down. The tree itself is held by the transforms; a root has a scene and a
 * place in that scene's list instead of a parent. A change of place goes through Relink, which
 * only rewires, and then RefreshActive, which first settles the active flags of the subtree and
 * then lets the affected components react. Teardown finishes the components below an object until
 * none is left unfinished, and then unlinks and retires the whole subtree together.
 */
#include "runtime/scene/scene_object.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/lifetimes.h"
#include "runtime/scene/scene.h"
#include "runtime/system/log.h"

// Callbacks may change anything, so components are listed first and called afterwards. Plain pointers will do for
// those lists: nothing is freed before the end of the frame.

namespace velk {
namespace {

constexpr int LAYER_COUNT = 32;

/// A list of components borrowed for one call. A callback may move or switch objects and borrow lists of its own;
/// each goes back emptied but with its room, so that once warm, moving and switching objects allocates nothing.
class ComponentList {
public:
    // With the pool empty, as on first use or when calls nest deeper than before, the list starts
    // without room and brings its room to the pool later.
    ComponentList() {
        if (!Pool().empty()) {
            m_list = std::move(Pool().back());
            Pool().pop_back();
        }
    }
    ~ComponentList() {
        m_list.clear();
        Pool().push_back(std::move(m_list));
    }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    std::vector<Component*>& operator*() { return m_list; }

private:
    /// Scene objects are the main thread's alone.
    static std::vector<std::vector<Component*>>& Pool() {
        static Immortal<std::vector<std::vector<Component*>>> pool;
        return *pool;
    }

    std::vector<Component*> m_list;
};

void AppendComponents(const SceneObject& object, std::vector<Component*>& components) {
    for (const Ref<Component>& component : object.Components())
        components.push_back(component.Get());
}

// The handle and the active state are tested right before each call, because an earlier callback
// may have destroyed or switched off a later component. Each call has its own guard, so that one
// exception does not keep the rest from being called.
void Announce(const std::vector<Component*>& components, void (Component::*callback)()) {
    for (Component* component : components)
        if (const Ref<Component> handle = component; handle && component->GetSceneObject()->ActiveInHierarchy())
            Log::Guard([&] { (component->*callback)(); });
}

/// Places in the scenes' lists of roots that objects have left, for the next object that becomes a root: an object
/// moved out of a parent and back costs no allocation.
std::list<Ref<SceneObject>>& SpareRootPlaces() {
    static Immortal<std::list<Ref<SceneObject>>> places;
    return *places;
}

// Beyond this many, Unlink frees the place instead of keeping it.
constexpr std::size_t MAX_SPARE_ROOT_PLACES = 1024;

}  // namespace

VELK_REGISTER_TYPE(SceneObject, "SceneObject").Base<Object>().Method("SetActive", &SceneObject::SetActive);

// The cast is unchecked, so `transform` has to be a Transform. It is adopted here and so comes
// first among the components.
SceneObject::SceneObject(std::string name, const Ref<Component>& transform)
    : m_name(std::move(name)), m_transform(static_cast<Transform*>(transform.Get())) {
    m_components.reserve(2);
    Adopt(*transform);
}

// An empty or destroyed `parent` gives null, and the object becomes a root of the active scene.
// Active() is evaluated even when there is a parent, so the call can make the nameless scene.
Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    const Ref<SceneObject> object = new SceneObject(std::move(name), Component::CreateInstance<Transform>());
    object->Relink(parent.Get(), Scene::Active());
    object->RefreshActive();
    if (SceneObject* above = object->ParentObject())
        above->AnnounceChildrenChanged();
    return object;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    const Ref<SceneObject> object = new SceneObject(std::move(name), Component::CreateInstance<Transform>());
    object->Relink(nullptr, Scene::Templates());
    return object;
}

// Asks upwards to the root and then its scene, so that destroying an ancestor shows at once in
// everything below it without marking each object.
bool SceneObject::IsDestroyPending() const {
    const SceneObject* parent = ParentObject();
    return Object::IsDestroyPending() || (parent ? parent->IsDestroyPending() : m_scene && m_scene->IsDestroyPending());
}

void SceneObject::SetLayer(int layer) {
    // Checked before the narrowing to eight bits, which would turn 256 into a valid 0.
    if (layer < 0 || layer >= LAYER_COUNT)
        throw ArgumentOutOfRangeException("A layer is a number from 0 to 31.", "layer");
    m_layer = static_cast<std::uint8_t>(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active)
        RefreshActive();
}

// The scene is stored in the root alone, so moving a subtree to another scene leaves the objects
// below untouched. Null while the object is linked nowhere.
Ref<Scene> SceneObject::GetScene() const {
    const SceneObject* parent = ParentObject();
    return parent ? parent->GetScene() : m_scene;
}

bool SceneObject::IsTemplate() const {
    return GetScene() == Scene::Templates();
}

void SceneObject::MoveToScene(const Ref<Scene>& scene) {
    Require(scene, "The scene");
    m_transform->SetParent({});
    // Callbacks run by the unparenting may have destroyed this object, and a dying one must not be
    // linked into a scene again.
    if (IsDying())
        return;
    Relink(nullptr, scene);
    RefreshActive();
}

// Moves the whole tree from its root, since an object is in the scene of its parent. Templates
// stay where they are.
void SceneObject::KeepAcrossScenes() {
    if (!IsTemplate())
        m_transform->Root()->GetSceneObject()->MoveToScene(Scene::Persistent());
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    const auto component = type.CanCreate() ? type.Create().TryAs<Ref<Component>>() : std::nullopt;
    if (!component)
        throw ArgumentException(type.Name() + " is not a component that can be added.", "type");
    return Attach(*component);
}

Ref<Component> SceneObject::Attach(const Ref<Component>& component) {
    if (IsDying())
        throw InvalidOperationException("'" + m_name + "' is being destroyed and takes no more components.");
    // IsEmpty instead of a test of the handle: a component whose owner has been destroyed is not
    // fresh either, though its handle tests false.
    if (!component->m_class || !component->m_owner.IsEmpty())
        throw ArgumentException("Only a component fresh from CreateInstance can be attached.", "component");

    Component& added = *component;
    if (auto* transform = dynamic_cast<Transform*>(&added))
        ReplaceTransform(*transform);
    else
        Adopt(added);
    // A handle of its own, because `component` may refer to a variable that a callback changes.
    const Ref<Component> handle = &added;
    Log::Guard([&] { added.OnAttached(); });
    added.Refresh();
    return handle;
}

Ref<Component> SceneObject::GetComponent(const Type& type) const {
    const auto found = std::ranges::find_if(
        m_components, [&](const Ref<Component>& component) { return component.BoxedTarget().CastTo(type.Id()); });
    return found == m_components.end() ? nullptr : *found;
}

// Depth first, a parent before its children, ending at the first match. `include` is applied to
// the children but not to the object it starts from, which is the caller's to check. The lists of
// children are walked in place, so `match` must not move, add or remove objects; callers collect
// first and act afterwards.
bool SceneObject::SearchDown(Include include, FunctionRef<bool(SceneObject&)> match) {
    if (match(*this))
        return true;
    return std::ranges::any_of(m_transform->m_children, [&](const Ref<Transform>& child) {
        SceneObject& object = *child->GetSceneObject();
        return (include == Include::Inactive || object.m_activeSelf) && object.SearchDown(include, match);
    });
}

// The object itself is asked even when inactive. An inactive ancestor is passed over without
// ending the walk, so one further up can still match.
bool SceneObject::SearchUp(Include include, FunctionRef<bool(SceneObject&)> match) {
    for (SceneObject* object = this; object; object = object->ParentObject())
        if ((object == this || include == Include::Inactive || object->m_activeInHierarchy) && match(*object))
            return true;
    return false;
}

void SceneObject::Adopt(Component& component) {
    component.m_owner = this;
    m_components.emplace_back(&component);
}

// Has to run while the component's handles still test true, since Get() gives null afterwards and
// nothing would be found.
void SceneObject::Detach(const Component& component) {
    std::erase_if(m_components, [&](const Ref<Component>& candidate) { return candidate.Get() == &component; });
}

// The old transform is finished while still in place, and retired only after the replacement has
// its owner and has taken over.
void SceneObject::ReplaceTransform(Transform& replacement) {
    Transform& old = *m_transform;
    old.Finish();
    replacement.m_owner = this;
    replacement.TakeOver(old);
    Lifetimes::Retire(old);
}

// Unlinks first, so that the object hangs in one place at a time. `scene` is used only without a
// parent and must not be empty then. Active states are not refreshed and nothing is announced:
// that is left to the caller, who may have several objects to link before the first callback runs.
void SceneObject::Relink(Transform* parent, const Ref<Scene>& scene) {
    Unlink();
    if (parent) {
        m_transform->m_parent = parent;
        parent->m_children.push_back(m_transform);
        m_transform->ChainTo(parent);
    } else {
        m_scene = &*scene;
        std::list<Ref<SceneObject>>& roots = m_scene->m_roots;
        if (std::list<Ref<SceneObject>>& spare = SpareRootPlaces(); !spare.empty()) {
            // Splicing moves the list node itself and allocates nothing. Iterators into a
            // std::list survive both this and changes to other roots, which is why m_placeInScene
            // can be kept.
            roots.splice(roots.end(), spare, spare.begin());
            roots.back() = this;
            m_placeInScene = std::prev(roots.end());
        } else {
            m_placeInScene = roots.emplace(roots.end(), this);
        }
    }
    // Comes after the linking, since the world placement depends on the new parent.
    m_transform->Invalidate();
}

// Leaves the object with neither parent nor scene, so a second call finds nothing to undo.
void SceneObject::Unlink() {
    m_transform->ChainTo(nullptr);
    if (const Ref<Transform> parent = std::exchange(m_transform->m_parent, {})) {
        // From the back: the child moved is most often the one added last.
        auto& siblings = parent->m_children;
        // The base of a reverse iterator lies one past its element: with children a, b, c and c
        // found first, base() is the end and prev gives c.
        if (const auto found = std::ranges::find(siblings.rbegin(), siblings.rend(), m_transform);
            found != siblings.rend())
            siblings.erase(std::prev(found.base()));
    } else if (Scene* scene = std::exchange(m_scene, nullptr)) {
        // The place is emptied before it is kept, or the spare list would hold a reference to this
        // object.
        if (std::list<Ref<SceneObject>>& spare = SpareRootPlaces(); spare.size() < MAX_SPARE_ROOT_PLACES) {
            *m_placeInScene = nullptr;
            spare.splice(spare.end(), scene->m_roots, m_placeInScene);
        } else {
            scene->m_roots.erase(m_placeInScene);
        }
    }
}

void SceneObject::AnnounceMove(SceneObject* previousParent) {
    RefreshActive();
    if (m_activeInHierarchy) {
        constexpr auto hears = &detail::ComponentClass::hasParentChanged;
        // Most moves have no listener below them, and then nothing is borrowed.
        if (SearchDown(Include::ActiveOnly, [&](SceneObject& object) { return object.HasListener(hears); })) {
            ComponentList moved;
            SearchDown(Include::ActiveOnly,
                       [&](SceneObject& object) { return object.AppendListeners(hears, *moved), false; });
            Announce(*moved, &Component::OnParentChanged);
        }
    }
    // The current parent is read only now, after the OnParentChanged calls, so a callback that
    // moved the object again has the parent it ended up with announced.
    for (SceneObject* parent : {previousParent, ParentObject()})
        if (parent)
            parent->AnnounceChildrenChanged();
}

void SceneObject::AnnounceChildrenChanged() {
    constexpr auto hears = &detail::ComponentClass::hasChildrenChanged;
    if (!m_activeInHierarchy || !HasListener(hears))
        return;
    ComponentList components;
    AppendListeners(hears, *components);
    Announce(*components, &Component::OnChildrenChanged);
}

// Reads flags kept per component class, so asking makes no virtual call. Destroyed components are
// passed over.
bool SceneObject::HasListener(bool detail::ComponentClass::*hears) const {
    return std::ranges::any_of(m_components, [&](const Ref<Component>& component) {
        const Component* live = component.Get();
        return live && live->m_class->*hears;
    });
}

void SceneObject::AppendListeners(bool detail::ComponentClass::*hears, std::vector<Component*>& components) const {
    for (const Ref<Component>& component : m_components)
        if (Component* live = component.Get(); live && live->m_class->*hears)
            components.push_back(live);
}

void SceneObject::RefreshActive() {
    const SceneObject* parent = ParentObject();
    // A root takes its state from the scene: below the template scene nothing counts as active,
    // nor does an object that is linked nowhere.
    const bool parentActive = parent ? parent->m_activeInHierarchy : m_scene && m_scene->m_runs;
    // Nothing below changes when this object's state stands.
    if (ActiveUnder(parentActive) == m_activeInHierarchy)
        return;
    ComponentList affected;
    // The flags of the whole subtree are settled before the first component reacts, so that a
    // callback does not see a tree that is half switched.
    PropagateActive(parentActive, *affected);
    for (Component* component : *affected)
        component->Refresh();
}

// Ends at an object whose state stands. When A is switched on and its child B is itself switched
// off, B stays inactive and nothing below B is visited or listed. Components are listed parent
// first.
void SceneObject::PropagateActive(bool parentActive, std::vector<Component*>& affected) {
    const bool active = ActiveUnder(parentActive);
    if (std::exchange(m_activeInHierarchy, active) == active)
        return;
    AppendComponents(*this, affected);
    for (const Ref<Transform>& child : m_transform->m_children)
        child->GetSceneObject()->PropagateActive(active, affected);
}

void SceneObject::TearDown() {
    // An OnDisable may still move a child to safety, and an OnDestroy may add one.
    RefreshActive();
    while (!IsDead() && FinishComponents()) {
    }
    // A callback may have destroyed an ancestor, and this with it.
    if (IsDead())
        return;

    // Read before Unlink, which clears the link, and needed for the announcement at the end.
    SceneObject* const parent = ParentObject();
    Unlink();
    // Listed in full before the first is retired, so that the walk does not pass through objects
    // already retired.
    std::vector<Object*> parts;
    SearchDown(Include::Inactive, [&](SceneObject& object) {
        parts.push_back(&object);
        for (const Ref<Component>& component : object.m_components)
            parts.push_back(component.Get());
        return false;
    });
    for (Object* part : parts)
        Lifetimes::Retire(*part);
    if (parent)
        parent->AnnounceChildrenChanged();
}

// One round of teardown: marks the subtree as dying, then finishes what was unfinished. The
// marking comes first, so that by the first callback Attach already refuses components for these
// objects. True means that callbacks ran and may have added children, so the caller has to go
// round again; false means that nothing was left.
bool SceneObject::FinishComponents() {
    std::vector<Component*> unfinished;
    SearchDown(Include::Inactive, [&](SceneObject& object) {
        Lifetimes::MarkDying(object);
        for (const Ref<Component>& component : object.m_components) {
            Lifetimes::MarkDying(*component);
            if (!component->m_finished)
                unfinished.push_back(component.Get());
        }
        return false;
    });
    for (Component* component : unfinished)
        component->Finish();
    return !unfinished.empty();
}

}  // namespace velk
