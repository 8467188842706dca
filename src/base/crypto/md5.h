#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/bytes.h"

struct evp_md_ctx_st;

namespace velk {

/// Tells damaged data from sound; it is no defence against a forger.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Of(ByteView bytes);
    /// In lower case.
    static std::string HexOf(ByteView bytes);

    Md5();
    void Add(ByteView bytes);
    /// Once.
    Digest Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_context;
};

}  // namespace velk
