#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/delegate.h"

namespace velk {

/// Where the value of one key of an SDK answer goes; the target's type says how it is read.
struct AnswerKey {
    using Handler = Action<const std::string&>;

    std::string_view name;
    std::variant<std::string*, bool*, int*, std::int64_t*, double*, Handler> target;
};

/// Walks a JSON object in the order of its text and stores each value at once, in every target listed for its key.
/// An empty text has no keys. Gives the values of the keys that are not listed.
///
/// Throws for what is no JSON object, and at the first value that does not convert; earlier ones stay stored.
std::vector<std::string> ReadAnswer(std::string_view answer, const std::vector<AnswerKey>& keys);

/// The members that most answers have.
struct AnswerStatus {
    bool ok = false;
    int code = -1;
    std::string message;
    /// The values of all keys that were not asked for.
    std::vector<std::string> others;
};

/// `ReadAnswer` with "Result" and "MSG" added to `keys`.
AnswerStatus ReadResult(std::string_view answer, std::vector<AnswerKey> keys = {});
/// The same with "Code" too, which must then be an integer.
AnswerStatus ReadResultAndCode(std::string_view answer, std::vector<AnswerKey> keys = {});

}  // namespace velk
