#pragma once

#include "base/bytes.h"
#include "runtime/assets/asset.h"

namespace velk {

/// A font file, not yet parsed.
class FontAsset final : public Asset {
public:
    explicit FontAsset(Bytes file) : m_file(std::move(file)) {}

    /// Stays in place for as long as the asset exists.
    const Bytes& GetBytes() const { return m_file; }

private:
    Bytes m_file;
};

}  // namespace velk
