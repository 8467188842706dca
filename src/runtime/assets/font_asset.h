#pragma once

#include "base/bytes.h"
#include "runtime/assets/asset.h"

namespace velk {

class Typeface;

/// A font file.
class FontAsset final : public Asset {
public:
    explicit FontAsset(Bytes file) : m_file(std::move(file)) {}

    /// Stays in place for as long as the asset exists.
    const Bytes& GetBytes() const { return m_file; }

private:
    Bytes m_file;

public:
    /// Made by the text engine on first use. Declared after the bytes, which it reads until it goes.
    std::shared_ptr<Typeface> parsed;
};

}  // namespace velk
