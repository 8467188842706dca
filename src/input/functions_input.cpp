/*
 * Forwards the global click functions to the one InputMod instance, which holds the callbacks;
 * adding the same callback twice there keeps it once, and removing it takes an equal delegate.
 */
#include "app/events/input.h"
#include "input/input_mod.h"

namespace velk::ZoEGame::Functions {

void Input::AddGlobalClickCallback(const ClickCallback& callback) {
    InputMod::Inst().AddGlobalClickCallback(callback, false);
}

void Input::AddGlobalClickCallbackEnd(const ClickCallback& callback) {
    InputMod::Inst().AddGlobalClickCallbackEnd(callback, false);
}

void Input::RemoveGlobalClickCallback(const ClickCallback& callback) {
    InputMod::Inst().RemoveGlobalClickCallback(callback);
}

void Input::RemoveGlobalClickCallbackEnd(const ClickCallback& callback) {
    InputMod::Inst().RemoveGlobalClickCallbackEnd(callback);
}

}  // namespace velk::ZoEGame::Functions
