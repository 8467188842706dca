#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/support/safe_slots.h"

// The tables in this folder are where the client and the hot-update code meet; their names and types are fixed.
// `Events` carry notifications to any number of listeners. A slot of `Functions` is filled by one side and called
// by the other. All start empty. The few plain `Action`s and `Delegate`s must not be called while empty, and let
// exceptions through.
namespace velk {

template <class T>
class Ref;
class Canvas;
class SceneObject;
class UiRect;
struct Gesture;
struct InputReplyArgs;

namespace ZoEngine {
class IZoEActorEntity;
}

namespace ZoGUI {
class IUIFindFace;
}

namespace ZoEGame {
namespace Message {
class MessageBase;
}
namespace Events {}
namespace Functions {}
}  // namespace ZoEGame

namespace Events = ZoEGame::Events;
namespace Functions = ZoEGame::Functions;

}  // namespace velk
