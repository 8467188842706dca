#pragma once

namespace velk::ZoGUI {

/// The one place from which the toolkit asks for a sound, by its row in the Voice table: the row's event is played
/// once, in 2D. Nothing is heard for a row of 0 or less, a missing row, an event whose bank is not loaded, or while the
/// audio system is not initialised.
void PlayClickSound(int voiceSn);

}  // namespace velk::ZoGUI
