/*
 * A small library that is loaded as a package: it sets an environment variable on loading and
 * registers one type, whose methods are then called by name.
 */
#include <cstdlib>

#include "app/events/ui.h"
#include "base/text/format.h"
#include "runtime/package/entry.h"

namespace {

using namespace velk;

// Tells a test that code of this library has run.
[[maybe_unused]] const int MARKED = setenv("VELK_TEST_PACKAGE_RAN", "1", 1);

struct Game {
    static void Start() { Functions::Notify::ShowMessage.SafeInvoke("started"); }
    // Fails on purpose, so that the caller's handling of the exception can be seen.
    static void Stop() { throw IOException("cannot stop"); }
    static std::string Join(int number, const Value& other) { return Format("{0}+{1}", number, other); }

    int level = 3;
};

}  // namespace

VELK_PACKAGE(package) {
    package.Add<Game>("ZoEGame.ILMain")
        .Field("level", &Game::level)
        .Method("StartGame", &Game::Start)
        .Method("Dispose", &Game::Stop)
        .Method("Join", &Game::Join);
}
