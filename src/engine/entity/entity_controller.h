#pragma once

#include <memory>

namespace velk::ZoEngine {

class IEntity;

/// What game code that owns an entity implements.
class IEntityController {
public:
    virtual ~IEntityController() = default;

    virtual std::shared_ptr<IEntity> Owner() const = 0;
    virtual void SetOwner(const std::shared_ptr<IEntity>& owner) = 0;
    virtual void CreateEntity() = 0;
    virtual void OnDispose() = 0;
};

/// An empty base for such controllers.
class EntityController : public IEntityController {
public:
    std::shared_ptr<IEntity> Owner() const override { return m_owner; }
    void SetOwner(const std::shared_ptr<IEntity>& owner) override { m_owner = owner; }
    void CreateEntity() override {}
    void OnDispose() override {}

private:
    std::shared_ptr<IEntity> m_owner;
};

}  // namespace velk::ZoEngine
