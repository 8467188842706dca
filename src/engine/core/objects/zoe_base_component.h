#pragma once

#include <memory>

namespace velk::ZoEngine::Implement {

class ComponentObject;

/// A part of a `ComponentObject`, held by `shared_ptr`.
class ZoEBaseComponent {
public:
    virtual ~ZoEBaseComponent() = default;

    /// Null before it is added, and once the holder is gone.
    ComponentObject* Owner() const;
    void SetOwner(const ComponentObject* owner);

    bool Enable() const { return mEnable; }
    /// A change calls `OnEnabled` or `OnDisabled`.
    void SetEnable(bool enable);

    /// Asks the holder to remove and destroy it in its next pass.
    bool LifeOver = false;

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnTimeScaleChanged() {}
    /// Its actor has gained or lost another actor that moves in its place.
    virtual void OnMoveProxyActorChanged(bool /*isProxy*/) {}

private:
    bool mEnable = true;
    std::weak_ptr<ComponentObject*> m_owner;
};

}  // namespace velk::ZoEngine::Implement
