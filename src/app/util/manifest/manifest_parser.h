#pragma once

#include <string>
#include <string_view>

#include "app/util/manifest/manifest_token.h"

namespace velk {

/// Cuts a manifest into tokens.
///
/// Within a text, double quotes protect the characters that would end it, and "\uXXXX" is a character. Any other
/// backslash is dropped together with the two characters after it.
class ManifestParser {
public:
    explicit ManifestParser(std::string_view str);

    void Reset();
    /// At the end it gives end tokens for ever. Throws `FormatException` for a bad digit after "\u".
    ManifestTokenPtr GetNextToken();
    /// The `it`-th token from here, which stays unread.
    ManifestTokenPtr PeekNextToken(int it = 1);
    /// The token before the latest one; null when there is none.
    const ManifestTokenPtr& LastToken() const { return m_at.lastToken2; }
    /// `EOF` is a macro.
    bool IsEOF() const { return m_at.idx >= content.size(); }

    /// The indentation of the current line, which the nodes keep up to date.
    int parseTabCount = 0;

private:
    struct Cursor {
        std::size_t idx = 0;
        int line = 1;
        int column = 1;
        ManifestTokenPtr lastToken;
        ManifestTokenPtr lastToken2;
    };

    std::shared_ptr<ManifestToken> ReadToken();
    std::u16string ReadWhile(char16_t wanted);
    std::u16string ReadString();
    void ReadEscape(std::u16string& text, bool quoted);
    bool StringEnds(bool quoted) const;
    char16_t Take();

    std::u16string content;
    Cursor m_at;
};

}  // namespace velk
