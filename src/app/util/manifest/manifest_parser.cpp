/*
 * Turns manifest text into tokens on demand. The text is held as UTF-16 and read through one
 * cursor, which also carries the two latest tokens: nodes look back at the older, and the reader
 * checks the newer to tell whether a line begins. Peeking moves that same cursor and puts it back.
 */
#include "app/util/manifest/manifest_parser.h"

#include <utility>

#include "base/errors.h"
#include "base/text/ascii.h"
#include "base/text/format.h"
#include "base/text/utf.h"

namespace velk {
namespace {

template <class Token>
std::shared_ptr<ManifestToken> Make(std::u16string_view text = {}) {
    auto token = std::make_shared<Token>();
    token->Text = ToUtf8(text);
    return token;
}

}  // namespace

ManifestParser::ManifestParser(std::string_view str) : content(ToUtf16(str)) {}

void ManifestParser::Reset() {
    m_at = {};
    parseTabCount = 0;
}

ManifestTokenPtr ManifestParser::GetNextToken() {
    // Carriage returns between tokens make no token, so both kinds of line end look the same.
    ReadWhile(u'\r');
    // Noted before reading, which moves the cursor, so a line break counts to the line it ends.
    const int line = m_at.line;
    const int column = m_at.column;
    const std::shared_ptr<ManifestToken> token = ReadToken();
    token->LineNumber = line;
    token->ColumnNumber = column;
    m_at.lastToken2 = std::exchange(m_at.lastToken, token);
    return token;
}

ManifestTokenPtr ManifestParser::PeekNextToken(int it) {
    struct Rewind {
        Cursor& cursor;
        Cursor saved = cursor;
        // As a destructor, it also restores the cursor when a bad escape throws during the peek.
        ~Rewind() { cursor = std::move(saved); }
    } rewind{m_at};

    ManifestTokenPtr token;
    for (; it > 0; --it)
        token = GetNextToken();
    return token;
}

std::shared_ptr<ManifestToken> ManifestParser::ReadToken() {
    if (IsEOF())
        return Make<ManifestEOF>();
    const auto single = [this] { return std::u16string(1, Take()); };
    const bool opensLine = !m_at.lastToken || m_at.lastToken->Type() == ManifestTokenTypes::EOL;
    switch (content[m_at.idx]) {
        case u'\n':
            Take();
            ++m_at.line;
            m_at.column = 1;
            return Make<ManifestEOL>();
        case u' ': return Make<ManifestTabStop>(ReadWhile(u' '));
        case u',': return Make<ManifestComma>(single());
        case u':': return Make<ManifestNodeToken>(single());
        case u'{': return Make<ManifestPropertyBegin>(single());
        case u'}': return Make<ManifestPropertyEnd>(single());
        // A hyphen further along belongs to a text, as in "Offset: -1".
        case u'-': return opensLine ? Make<ManifestValueBegin>(single()) : Make<ManifestStringToken>(ReadString());
        default: return Make<ManifestStringToken>(ReadString());
    }
}

std::u16string ManifestParser::ReadWhile(char16_t wanted) {
    std::u16string run;
    while (!IsEOF() && content[m_at.idx] == wanted)
        run += Take();
    return run;
}

std::u16string ManifestParser::ReadString() {
    // Kept in UTF-16 until the token is made, so two escapes in a row can form a surrogate pair.
    std::u16string text;
    for (bool quoted = false; !StringEnds(quoted);) {
        const char16_t character = Take();
        if (character == u'"')
            quoted = !quoted;
        else if (character == u'\\')
            ReadEscape(text, quoted);
        else
            text += character;
    }
    return text;
}

void ManifestParser::ReadEscape(std::u16string& text, bool quoted) {
    const bool isCharacter = !StringEnds(quoted) && Take() == u'u';
    if (StringEnds(quoted))
        return;
    if (!isCharacter) {
        Take();
        return;
    }
    // The digits 0041 give 0, 0, 4 and 4 * 16 + 1 = 65, the letter A. A text that ends early
    // leaves fewer digits.
    int code = 0;
    for (int digits = 0; digits < 4 && !StringEnds(quoted); ++digits) {
        const int digit = HexDigitValue(Take());
        if (digit < 0)
            throw FormatException(Format("Bad escape at line {0}, column {1}.", m_at.line, m_at.column - 1));
        code = code * 16 + digit;
    }
    text += static_cast<char16_t>(code);
}

bool ManifestParser::StringEnds(bool quoted) const {
    // Each of these must be dealt with before `ReadString` is called; otherwise it would take
    // nothing and the cursor would stand still.
    constexpr std::u16string_view TERMINALS = u"\n\r,{} :";
    return IsEOF() || (!quoted && TERMINALS.find(content[m_at.idx]) != TERMINALS.npos);
}

// Checks no bounds; callers must rule out the end first.
char16_t ManifestParser::Take() {
    ++m_at.column;
    return content[m_at.idx++];
}

}  // namespace velk
