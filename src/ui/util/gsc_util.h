#pragma once

#include "runtime/scene/component.h"

namespace velk::ZoGUI {

/// Ties its object to a game function that has to be unlocked, from its start until it is destroyed.
class GSCUtil final : public Component {
public:
    /// 0 or less for none.
    int SpecialGscValue = 0;

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace velk::ZoGUI
