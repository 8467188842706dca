#pragma once

namespace velk {

/// A long-lived service that `ModuleMgr` runs on the main thread. Its updates may begin before its `Start`.
class IModule {
public:
    virtual ~IModule() = default;

    /// Once, after the hot-update entry has run.
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    /// At quit and at a memory clear, after `Clear`.
    virtual void Dispose() = 0;
    /// Forgets what belongs to one login.
    virtual void Clear() = 0;
    virtual void DaySpan() = 0;
    virtual void DaySpanHour0() = 0;
    virtual void Init() = 0;
    /// Whether it gets `Update` and `LateUpdate`.
    virtual bool Enable() const = 0;
    virtual int ModuleType() const = 0;
};

/// A module that does nothing and starts switched off.
class AbstractModule : public IModule {
public:
    int ModuleType() const override { return m_moduleType; }
    virtual void SetModuleType(int type) { m_moduleType = type; }
    bool Enable() const override { return m_enable; }
    virtual void SetEnable(bool enable) { m_enable = enable; }

    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void Dispose() override {}
    void Clear() override {}
    void DaySpan() override {}
    void DaySpanHour0() override {}
    void Init() override {}

private:
    int m_moduleType = 0;
    bool m_enable = false;
};

/// A game module: it can be on only in the game states that it accepts.
class ZoEModule : public AbstractModule {
public:
    void SetEnable(bool enable) override { AbstractModule::SetEnable(enable && EnableInCurrentState()); }

    /// In the frame after the game state has changed.
    virtual void OnStateChange() { SetEnable(true); }
    /// Only in `NORMAL`, unless overridden.
    virtual bool EnableInCurrentState() const;
};

}  // namespace velk
