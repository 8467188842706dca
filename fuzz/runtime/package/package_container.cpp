#include "runtime/package/package_container.h"

#include "fuzz/support/target.h"

namespace velk {

// Nobody has this run's key, so no input may open.
VELK_FUZZ_TARGET(input) {
    static const SigningKeys keys = SigningKeys::Generate();
    PackageContainer::Open(input, keys.publicKey);
    fuzz::Expect(false);
}

}  // namespace velk
