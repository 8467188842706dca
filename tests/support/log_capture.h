#pragma once

#include <string>
#include <vector>

#include "runtime/system/log.h"

namespace velk::test {

/// Keeps what the main thread logs while this exists.
class LogCapture {
public:
    LogCapture() { Log::MessageLogged += {this, &LogCapture::Record}; }
    ~LogCapture() { Log::MessageLogged -= {this, &LogCapture::Record}; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> infos;
    std::vector<std::string> warnings;
    /// Errors, failed assertions and exceptions.
    std::vector<std::string> errors;

private:
    void Record(const std::string& message, const std::string& /*stack*/, LogType type) {
        (type == LogType::Log ? infos : type == LogType::Warning ? warnings : errors).push_back(message);
    }
};

}  // namespace velk::test
