#include "config/tables/conf_param.h"

/// A row as a separately loaded library sees it.
extern "C" const void* FindParam(const char* name) {
    return velk::ZoEGame::ConfParam::Get(name).get();
}
