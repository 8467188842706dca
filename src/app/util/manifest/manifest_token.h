#pragma once

#include <memory>
#include <string>

namespace velk {

enum class ManifestTokenTypes { String, Node, PropertyBegin, PropertyEnd, EOL, Tabstop, Comma, EOF_, ValueBegin };

/// A piece of a manifest. Its kind for the end of the input is `EOF_`, because `EOF` is a macro.
class ManifestToken {
public:
    virtual ~ManifestToken() = default;

    virtual std::string ToString() const;
    virtual ManifestTokenTypes Type() const = 0;

    std::string Text;
    /// Of its first character, from 1; a column is a 16-bit unit.
    int LineNumber = 0;
    int ColumnNumber = 0;
};

using ManifestTokenPtr = std::shared_ptr<const ManifestToken>;

template <ManifestTokenTypes KIND>
struct ManifestTokenOf : ManifestToken {
    ManifestTokenTypes Type() const final { return KIND; }
};

using ManifestStringToken = ManifestTokenOf<ManifestTokenTypes::String>;
/// A colon.
using ManifestNodeToken = ManifestTokenOf<ManifestTokenTypes::Node>;
using ManifestPropertyBegin = ManifestTokenOf<ManifestTokenTypes::PropertyBegin>;
using ManifestPropertyEnd = ManifestTokenOf<ManifestTokenTypes::PropertyEnd>;
using ManifestEOL = ManifestTokenOf<ManifestTokenTypes::EOL>;
using ManifestComma = ManifestTokenOf<ManifestTokenTypes::Comma>;
using ManifestEOF = ManifestTokenOf<ManifestTokenTypes::EOF_>;
/// A hyphen that begins a line.
using ManifestValueBegin = ManifestTokenOf<ManifestTokenTypes::ValueBegin>;

/// A run of spaces.
struct ManifestTabStop final : ManifestTokenOf<ManifestTokenTypes::Tabstop> {
    int Count() const { return static_cast<int>(Text.size()); }
};

}  // namespace velk
