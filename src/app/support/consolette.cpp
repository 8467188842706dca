/*
 * Keeps at most one instance of the template: a load destroys the previous one first, and the
 * toggle goes by whether the handle is set.
 */
#include "app/support/d.h"
#include "runtime/assets/built_in.h"
#include "runtime/scene/instantiate.h"

namespace velk {
namespace {

Ref<SceneObject> consolette;

}  // namespace

void D::LoadConsolette() {
    DestroyConsolette();
    if (const Ref<SceneObject> source = BuiltIn::Load<SceneObject>("Consolette"))
        consolette = Instantiate(source);
}

void D::DestroyConsolette() {
    // The handle is already empty when the destruction starts.
    DestroyNow(std::exchange(consolette, {}));
}

void D::CheckConsolette() {
    if (consolette)
        DestroyConsolette();
    else
        LoadConsolette();
}

}  // namespace velk
