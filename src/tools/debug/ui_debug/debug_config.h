#pragma once

#include <memory>
#include <string>

#include "runtime/scene/ref.h"

namespace velk::UIDebug {

class UIDebug;

/// One panel of the UI debug panel. The host owns it, by `shared_ptr`, for its whole life; its controls exist only
/// while it is shown and are destroyed when another panel is chosen.
class DebugConfig : public std::enable_shared_from_this<DebugConfig> {
public:
    virtual ~DebugConfig() = default;

    void Init(const Ref<UIDebug>& g);
    /// Builds the controls in the host's detail zone.
    void Add() { OnAdd(); }
    void Remove() { OnRemove(); }

    virtual void OnInit() {}
    virtual void OnAdd() {}
    virtual void OnRemove() {}
    /// The panel's line of the record file.
    virtual std::string Record() { return {}; }

protected:
    /// What a control's listener holds, since a control may outlive its host's panels.
    template <class Panel>
    static std::weak_ptr<Panel> WeakOf(Panel& panel) {
        return std::static_pointer_cast<Panel>(panel.shared_from_this());
    }

    Ref<UIDebug> uiDebug;
};

}  // namespace velk::UIDebug
