#pragma once

#include "base/bytes.h"
#include "runtime/assets/asset.h"

namespace velk {

/// The content of a text or binary file.
class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes content) : m_content(std::move(content)) {}

    const Bytes& GetBytes() const { return m_content; }
    /// Without a leading byte-order mark.
    std::string Text() const;

private:
    Bytes m_content;
};

}  // namespace velk
