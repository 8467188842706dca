#pragma once

#include <atomic>
#include <string>

namespace velk {

/// What the running program is and how it wants to be run. The texts are set before the first frame and then only
/// read.
struct Application {
    /// Writable, and kept between runs. No closing slash, here or below.
    static inline std::string DataFolder;
    /// The installed, read-only package.
    static inline std::string PackageFolder;

    /// Nobody is watching, and no input will come.
    static inline bool Headless = false;

    static inline std::string ProductName = "Velk";
    static inline std::string Identifier = "com.example.velk";
    static inline std::string Version = "1.0.0";

    /// Frames a second; 0 or less for no limit.
    static inline int TargetFrameRate = 60;
    static inline bool NeverSleep = false;
    /// Otherwise no frames run while the window is minimised.
    static inline bool RunInBackground = false;

    /// The program ends after this frame. Safe on any thread and in a signal handler.
    static void Quit(int exitCode = 0) {
        s_exitCode = exitCode;
        s_quitting = true;
    }

    static bool IsQuitting() { return s_quitting; }
    static int ExitCode() { return s_exitCode; }

private:
    static inline std::atomic<bool> s_quitting = false;
    static inline std::atomic<int> s_exitCode = 0;
};

}  // namespace velk
