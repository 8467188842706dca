#pragma once

namespace velk::ZoGUI {

/// The one place from which the toolkit asks for a sound, by its row in the Voice table: the sound module plays the
/// row's event once, in 2D. Nothing is heard for a row of 0 or less, a missing row or while the audio system is not
/// running; a row whose bank is not loaded yet plays once the bank is in.
void PlayClickSound(int voiceSn);

}  // namespace velk::ZoGUI
