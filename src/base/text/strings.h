#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

// Letter case and white space here are those of ASCII.
namespace velk {

inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

enum class EmptyPieces { Keep, Drop };

/// Cuts at each of the `separators`. With empty pieces kept, "" gives one piece.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Cuts at "\n", "\r\n" and "\r". A line end at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

std::string_view Trim(std::string_view text, std::string_view unwanted = " \t\n\v\f\r");
std::string_view WithoutByteOrderMark(std::string_view text);
/// Throws `ArgumentException` when `from` is empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view first, std::string_view second);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);

}  // namespace velk
