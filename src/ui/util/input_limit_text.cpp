/*
 * Rewrites a label as "used/limit" whenever the input field reports a change or a reached limit,
 * and once at start, so that text already there is counted.
 */
#include "ui/util/input_limit_text.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/utf.h"

namespace velk {

VELK_REGISTER_TYPE(InputLimitText, "InputLimitText").Base<Component>().Field("inputField", &InputLimitText::inputField);

void InputLimitText::OnStart() {
    m_txt = GetSceneObject()->GetComponent<Text>();
    if (!inputField)
        inputField = GetSceneObject()->GetComponentInParent<ZoGUI::LazyLoadInputField>();
    if (!inputField)
        return;
    inputField->onValueChanged += {this, &InputLimitText::OnValueChanged};
    inputField->OnCharacterLimit += {this, &InputLimitText::OnValueChanged};
    OnValueChanged(inputField->GetText());
}

// The length is in UTF-16 units, so one emoji outside the basic plane shows as "2/30" with a limit
// of 30.
void InputLimitText::OnValueChanged(const std::string& text) {
    if (m_txt && inputField)
        m_txt->SetText(Format("{0}/{1}", Utf16Length(text), inputField->limitNum));
}

}  // namespace velk
