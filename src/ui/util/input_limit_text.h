#pragma once

#include "ui/controls/lazy_load_input_field.h"

namespace velk {

/// Makes the label on its object count an input field's characters, as "3/30".
class InputLimitText final : public Component {
public:
    void OnValueChanged(const std::string& text);

    /// When left empty, the one that the label is in.
    Ref<ZoGUI::LazyLoadInputField> inputField;

private:
    void OnStart() override;

    Ref<Text> m_txt;
};

}  // namespace velk
