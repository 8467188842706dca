/*
 * Turns key presses and assigned strings into one line of text, and shows it through a label, a
 * placeholder and a caret mark. Setting, typing, deleting and moving the caret all go through
 * `Compose`, which filters the new characters, stores text and caret, calls `Rebuild` and then
 * tells the listeners. `Rebuild` gives the label the whole text first, because `PlaceCaret`
 * measures that layout before it cuts the text to fit. The caret is a byte offset into UTF-8,
 * while the label's places are counted in characters.
 */
#include "runtime/ui/controls/input_field.h"

#include "base/reflection/describe.h"
#include "base/text/strings.h"
#include "base/text/utf.h"

namespace velk {
namespace {

constexpr float CARET_WIDTH = 2;

// UTF-8 continuation bytes have the form 10xxxxxx. In "é", bytes C3 A9, only C3 starts a
// character.
bool StartsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

/// The start of the character one `step` of +1 or -1 away, within the text.
std::size_t Neighbour(std::string_view text, std::size_t offset, int step) {
    // At either end the offset comes back unchanged. In "aé", going back from 3 passes the
    // continuation byte at 2 and stops at 1. The end is tested before the byte is read.
    while (step < 0 ? offset > 0 : offset < text.size())
        if (offset += step; offset == text.size() || StartsCharacter(text[offset]))
            break;
    return offset;
}

}  // namespace

VELK_REGISTER_ENUM(InputField::ContentType, "InputField.ContentType",
                   {{"Standard", InputField::ContentType::Standard},
                    {"IntegerNumber", InputField::ContentType::IntegerNumber},
                    {"DecimalNumber", InputField::ContentType::DecimalNumber},
                    {"Alphanumeric", InputField::ContentType::Alphanumeric},
                    {"Password", InputField::ContentType::Password}});
VELK_REGISTER_TYPE(InputField, "InputField");

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::m_text)
        .Field("characterLimit", &InputField::m_characterLimit)
        .Field("contentType", &InputField::m_contentType)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("hidePhoneInput", &InputField::hidePhoneInput);
}

void InputField::SetText(std::string_view text) {
    // With nothing before or after, the caret lands at the end of what was kept.
    Compose("", text, "");
}

void InputField::SetLimit(int limit) {
    m_characterLimit = std::max(limit, 0);
    // Filters the present text again under the new limit. Passing `m_text` itself works because
    // `Compose` replaces it only after reading all of `typed`.
    SetText(m_text);
}

void InputField::SetContentType(ContentType type) {
    m_contentType = type;
    SetText(m_text);
}

void InputField::Focus() {
    if (m_focused || !IsInteractable())
        return;
    m_focused = true;
    m_caret = m_text.size();
    Select();
    Rebuild();
}

void InputField::Unfocus() {
    // The flag is cleared first, so a second call, as from `OnDisable` after `OnDeselect`, does
    // not report the end of the edit again.
    if (!std::exchange(m_focused, false))
        return;
    Rebuild();
    if (onEndEdit)
        onEndEdit(std::string(m_text));
}

void InputField::Rebuild() {
    if (placeholder)
        placeholder->SetEnabled(m_text.empty());
    if (!textComponent)
        return;
    // What the player types is never markup.
    textComponent->SetMarkup(false);
    textComponent->SetWraps(false);
    textComponent->SetText(Displayed(m_text));
    if (m_focused)
        PlaceCaret();
    else
        DestroyNow(m_caretMark ? m_caretMark->GetSceneObject() : nullptr);
}

void InputField::PlaceCaret() {
    if (!m_caretMark) {
        m_caretMark = UiRect::Create("Caret", textComponent->GetTransform())->GetSceneObject()->AddComponent<Graphic>();
        m_caretMark->raycastTarget = false;
    }
    // The label shows the end of the text when the caret would lie beyond it.
    const Rect area = textComponent->GetUiRect()->GetRect();
    // Counts the characters before the caret, since `places` is indexed by character and `m_caret`
    // by byte.
    auto index = static_cast<std::size_t>(std::ranges::count_if(m_text.substr(0, m_caret), StartsCharacter));
    TextLayout layout = textComponent->GetLayout();
    std::size_t hidden = 0, offset = 0;
    // Drops characters from the front until the rest, up to the caret, fits, but keeps at least
    // one before the caret. With ten characters 20 wide, an area of 100 and the caret at the end,
    // it hides five.
    while (hidden + 1 < index && index <= layout.places.size() &&
           layout.places[index - 1].cell.Max().x - layout.places[hidden].cell.x > area.width) {
        offset = Neighbour(m_text, offset, 1);
        ++hidden;
    }
    if (hidden > 0) {
        // The cut text also ends at the caret, so what follows the caret is not shown while the
        // front is hidden.
        textComponent->SetText(Displayed(m_text.substr(offset, m_caret - offset)));
        layout = textComponent->GetLayout();
        index -= hidden;
    }

    const Alignment alignment = textComponent->GetAlignment();
    const float height = textComponent->PreferredHeight();
    // Without characters the alignment decides. Otherwise the caret stands at the left of the
    // first character or the right of the one before it.
    const float x = layout.places.empty() ? area.x + area.width * AlignmentFraction(alignment, 0)
                    : index == 0          ? layout.places.front().cell.x
                                          : layout.places[std::min(index, layout.places.size()) - 1].cell.Max().x;
    m_caretMark->SetColor(textComponent->GetColor());
    m_caretMark->GetUiRect()->SetSizeDelta({CARET_WIDTH, height});
    m_caretMark->GetUiRect()->SetLocalPosition(
        {x, area.Max().y - (area.height - height) * AlignmentFraction(alignment, 1) - height / 2, 0});
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Rebuild();
}

void InputField::OnDisable() {
    // Ends the edit before the base class handles the disabling.
    Unfocus();
    Selectable::OnDisable();
}

void InputField::OnDeselect(EventData& data) {
    Selectable::OnDeselect(data);
    Unfocus();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (Accepts(data))
        Focus();
}

void InputField::OnUpdateSelected(EventData& data) {
    if (!m_focused)
        return;
    data.used = true;
    const auto pressed = [](Key key) { return Input::Of(key).wentDown; };
    const auto replace = [this](std::size_t from, std::size_t to, std::string_view typed = "") {
        Compose(m_text.substr(0, from), typed, m_text.substr(to));
    };
    // At an end of the text the neighbour is the caret itself, so Backspace or Delete there
    // removes nothing.
    const std::size_t previous = Neighbour(m_text, m_caret, -1), next = Neighbour(m_text, m_caret, 1);

    // One action a frame: typed text goes before the keys below.
    if (!Input::TypedText().empty())
        return replace(m_caret, m_caret, Input::TypedText());
    if (pressed(Key::Backspace))
        return replace(previous, m_caret);
    if (pressed(Key::Delete))
        return replace(m_caret, next);
    if (pressed(Key::Return) || pressed(Key::Escape))
        return Unfocus();
    for (const auto& [key, place] :
         {std::pair(Key::Left, previous), {Key::Right, next}, {Key::Home, 0}, {Key::End, m_text.size()}})
        if (pressed(key))
            return replace(place, place);
}

// Only `typed` is filtered. With a limit of 5, "ab" before, "c" after and "xyz" typed, x and y
// bring the length to 5 and z ends the loop: "abxyc", caret at 4.
void InputField::Compose(std::string before, std::string_view typed, const std::string& after) {
    std::size_t length = Utf16Length(before) + Utf16Length(after);
    while (!typed.empty()) {
        const char32_t character = TakeCharacter(typed);
        if (!Allows(character, before, after))
            continue;
        // A character above U+FFFF takes two UTF-16 units.
        length += character > 0xFFFF ? 2 : 1;
        if (m_characterLimit > 0 && length > static_cast<std::size_t>(m_characterLimit))
            break;
        AppendCharacter(before, character);
    }

    m_caret = before.size();
    const std::string text = before + after;
    const bool changed = std::exchange(m_text, text) != text;
    // Needed for unchanged text too, since the caret may have moved.
    Rebuild();
    if (changed && onValueChanged)
        onValueChanged(text);
}

bool InputField::Allows(char32_t character, std::string_view before, std::string_view after) const {
    const bool digit = character >= '0' && character <= '9';
    // A minus may only come first, and neither a digit nor a second minus may go in front of one:
    // with the caret at the start of "-5", a 3 is refused.
    const bool number = !after.starts_with('-') && (digit || (character == '-' && before.empty()));
    switch (m_contentType) {
        case ContentType::IntegerNumber: return number;
        case ContentType::DecimalNumber:
            return number || (character == '.' && !Contains(before, ".") && !Contains(after, "."));
        // Setting bit 0x20 turns A to Z into a to z, so one range covers both cases.
        case ContentType::Alphanumeric: return digit || ((character | 0x20) >= 'a' && (character | 0x20) <= 'z');
        default: return character >= ' ';
    }
}

std::string InputField::Displayed(std::string_view text) const {
    // One star for each character, not each byte, to match the caret's count.
    return m_contentType == ContentType::Password ? std::string(std::ranges::count_if(text, StartsCharacter), '*')
                                                  : std::string(text);
}

}  // namespace velk
