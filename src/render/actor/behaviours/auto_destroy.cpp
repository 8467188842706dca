/*
 * Runs a countdown in `OnUpdate` and calls the handler when it falls below zero; destroying the
 * object is left to that handler.
 */
#include "render/actor/behaviours/auto_destroy.h"

#include "base/reflection/describe.h"
#include "runtime/scene/time.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(AutoDestroy, "AutoDestroy");

void AutoDestroy::Describe(TypeBuilder<AutoDestroy>& type) {
    type.Base<Component>().Field("AutoDestory", &AutoDestroy::AutoDestory).Field("LifeTime", &AutoDestroy::LifeTime);
}

void AutoDestroy::OnStart() {
    // A life time that starts below zero switches the component off without calling the handler.
    if (LifeTime < 0)
        SetEnabled(false);
}

void AutoDestroy::OnUpdate() {
    if (!AutoDestory)
        return SetEnabled(false);
    if (!Paused)
        LifeTime -= Time::DeltaTime();
    if (LifeTime >= 0)
        return;
    // Comes before the handler, so that enabling the component again in there is not undone
    // afterwards.
    SetEnabled(false);
    // The handler may destroy this object, or arm the timer again.
    if (const Action<> handler = OnDestroyHandler)
        handler();
}

}  // namespace velk::Quarv
