#pragma once

namespace velk {

/// Whether the caller is on the thread that started the program, which runs the frame.
bool OnMainThread();

}  // namespace velk
