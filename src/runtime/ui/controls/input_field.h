#pragma once

#include "runtime/ui/controls/selectable.h"
#include "runtime/ui/text/text.h"

namespace velk {

/// One line of editable text. It takes the keys while it is selected, until Return or Escape.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    const std::string& GetText() const { return m_text; }
    /// Without the characters that the content type refuses, and cut to the limit.
    void SetText(std::string_view text);

    /// In 16-bit units; 0 for none.
    int CharacterLimit() const { return m_characterLimit; }
    void SetLimit(int limit);
    ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type);

    bool IsFocused() const { return m_focused; }
    void Focus();
    void Unfocus();
    /// Brings the label, the placeholder and the caret up to date.
    virtual void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDeselect(EventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected(EventData& data) override;
    static void Describe(TypeBuilder<InputField>& type);

    Action<const std::string&> onValueChanged;
    Action<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    /// Enabled while the text is empty.
    Ref<Graphic> placeholder;
    /// Whether a phone shows its own line above the keyboard. A desktop has none.
    bool hidePhoneInput = false;

private:
    /// The text becomes `before`, what may stay of `typed`, and `after`, with the caret before `after`.
    void Compose(std::string before, std::string_view typed, const std::string& after);
    bool Allows(char32_t character, std::string_view before, std::string_view after) const;
    std::string Displayed(std::string_view text) const;
    void PlaceCaret();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    /// A byte offset at the start of a character.
    std::size_t m_caret = 0;
    bool m_focused = false;
    Ref<Graphic> m_caretMark;
};

}  // namespace velk
