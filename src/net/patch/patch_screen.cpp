#include "net/patch/patch_screen.h"

#include "base/immortal.h"

namespace velk {

PatchScreen& PatchScreen::Desktop() {
    static Immortal<PatchScreen> screen;
    return *screen;
}

}  // namespace velk
