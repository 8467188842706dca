/*
 * Holds the pairs of settings.txt in one map shared by all threads, behind a mutex. Loading puts a
 * whole new map in place, so values set earlier by code are gone after it.
 */
#include "runtime/system/settings.h"

#include <mutex>

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using Values = OrderedMap<std::string, std::string>;

std::mutex valuesMutex;

Values& TheValues() {
    static Immortal<Values> values;
    return *values;
}

Values ParseSettings(std::string_view text) {
    Values values;
    int number = 0;
    for (const std::string& untrimmed : SplitLines(text)) {
        ++number;
        const std::string_view line = Trim(untrimmed);
        if (line.empty() || line.starts_with('#'))
            continue;
        // Splits at the first '=', so "key = a=b" gives "a=b" for "key". An empty name is refused,
        // an empty value is not, and a repeated name keeps its last value.
        if (const std::size_t equals = line.find('='); equals != line.npos && equals > 0)
            values[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
        else
            Log::Error(Format("settings.txt, line {0}: expected 'name = value'.", number));
    }
    return values;
}

}  // namespace

void Settings::Load() {
    const std::string path = Path::Combine(Application::PackageFolder, "settings.txt");
    // Parsed before the lock is taken, since a bad line may reach log listeners, and one that
    // reads a setting would block on the mutex.
    Values values = File::Exists(path) ? ParseSettings(File::ReadText(path)) : Values();
    const std::lock_guard lock(valuesMutex);
    TheValues() = std::move(values);
}

std::string Settings::Get(std::string_view name, std::string_view fallback) {
    const std::lock_guard lock(valuesMutex);
    const std::string* value = TheValues().TryGet(name);
    return value ? *value : std::string(fallback);
}

void Settings::Set(std::string_view name, std::string value) {
    const std::lock_guard lock(valuesMutex);
    TheValues()[name] = std::move(value);
}

}  // namespace velk
