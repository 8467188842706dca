#pragma once

#include <string>
#include <string_view>

// Text is UTF-8, but many limits and file formats count 16-bit units. Whatever is not valid, in either form, reads
// as U+FFFD.
namespace velk {

/// Takes one character off the front of `text`, which must not be empty.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

std::u16string ToUtf16(std::string_view text);
/// The same into `units`, whose memory is reused.
void ToUtf16(std::string_view text, std::u16string& units);
std::string ToUtf8(std::u16string_view text);
std::string ToValidUtf8(std::string_view text);

std::size_t Utf16Length(std::string_view text);
/// The longest start of `text` that has at most `units` 16-bit units and cuts no character.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

}  // namespace velk
