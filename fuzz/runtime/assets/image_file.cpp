/*
 * Decodes the input as an image and checks the pixel count against width times height, multiplied
 * in 64 bits.
 */
#include "fuzz/support/target.h"
#include "runtime/graphics/resources/bitmap.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const Bitmap bitmap = Bitmap::Decode(input);
    fuzz::Expect(std::ssize(bitmap.pixels) == std::int64_t{bitmap.width} * bitmap.height);
}

}  // namespace velk
