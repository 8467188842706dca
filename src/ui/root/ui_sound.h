#pragma once

namespace velk::ZoGUI {

/// The one place from which the toolkit asks for a sound, by its row in the Voice table. The client has no sound
/// module yet, so nothing is heard.
inline void PlayClickSound(int /*voiceSn*/) {}

}  // namespace velk::ZoGUI
