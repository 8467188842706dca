#include "app/config/config_handler.h"
#include "app/config/game_config.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    ConfigHandler().OpenFromMemory(input);
    try {
        GameConfig::ParseVersionConfig(AsText(input));
    } catch (const Exception&) {
        // Start-up would stop without its alert.
        fuzz::Expect(false);
    }
    GameConfig::ParseConfig(AsText(input));
}

}  // namespace velk
