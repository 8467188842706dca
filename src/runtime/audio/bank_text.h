#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/function_ref.h"
#include "runtime/audio/bank_file.h"

namespace velk {

/// The reviewable description of a bank, one statement a line; `#` begins a comment:
///
///     bank UI
///     event event:/UI/Click
///       bus bus:/UI
///       volume 0.8
///       sound click.wav 1
///       sound click_low.wav 0.5
///     event event:/World/Stream
///       3d 2 30
///       loop
///       fadeout 0.5
///       sound water.ogg
///       parameter Strength 0 1 0.5
///         volumecurve 0 0.2 1 1
///         pitchcurve 0 0.9 1 1.1
///
/// An event takes `bus`, `volume`, `pitch`, `loop`, `3d MIN MAX`, `fadeout SECONDS`, `sound FILE [WEIGHT]` and
/// `parameter NAME MIN MAX DEFAULT`; a parameter then takes `volumecurve` and `pitchcurve` as pairs of x and y:
/// the factor at each parameter value.
struct BankText {
    /// `readSound` gives the bytes of a sound named by a `sound` line; each file is read once. Throws
    /// `FormatException` with the line number of the first fault; what `readSound` throws goes through.
    static BankContents Parse(std::string_view text, FunctionRef<Bytes(const std::string&)> readSound);
};

}  // namespace velk
