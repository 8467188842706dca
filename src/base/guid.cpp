#include "base/guid.h"

#include <unistd.h>

#include "base/errors.h"
#include "base/text/strings.h"

namespace velk {

Guid Guid::New() {
    Guid guid;
    if (getentropy(guid.bytes.data(), guid.bytes.size()) != 0)
        throw InvalidOperationException("The system gives no random bytes.");
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToHex(bytes);
    for (const std::size_t place : {20, 16, 12, 8})
        text.insert(place, "-");
    return text;
}

}  // namespace velk
