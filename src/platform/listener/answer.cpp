/*
 * Reads the SDK's JSON answers into variables that the caller points to. `ReadAnswer` does the
 * walk, `ReadResult` adds the common result and message keys, and `ReadResultAndCode` adds the
 * code on top, each by extending the key list and passing it down. Defaults survive for keys that
 * are missing.
 */
#include "platform/listener/answer.h"

#include "base/json/json.h"
#include "platform/sdk_config.h"

namespace velk {
namespace {

// Texts are copied without parsing. For a string target this overload wins over the template
// below.
void Store(const std::string& text, std::string* target) {
    *target = text;
}

template <class T>
void Store(const std::string& text, T* target) {
    *target = Parse<T>(text);
}

void Store(const std::string& text, const AnswerKey::Handler& handler) {
    handler(text);
}

}  // namespace

std::vector<std::string> ReadAnswer(std::string_view answer, const std::vector<AnswerKey>& keys) {
    const Json object = answer.empty() ? Json(Json::Object()) : Json::Parse(answer);
    std::vector<std::string> others;
    for (const Json::Member& member : object.Members()) {
        std::string text = member.value.ToString();
        bool isListed = false;
        // The loop goes on after a match because one key may be listed several times, as the login
        // callback does with its user id. The text is therefore moved away only when no key
        // matched.
        for (const AnswerKey& key : keys) {
            if (key.name != member.key)
                continue;
            isListed = true;
            std::visit([&text](const auto& target) { Store(text, target); }, key.target);
        }
        if (!isListed)
            others.push_back(std::move(text));
    }
    return others;
}

AnswerStatus ReadResult(std::string_view answer, std::vector<AnswerKey> keys) {
    AnswerStatus status;
    // These targets point into the local `status`, which is filled before it is returned.
    keys.push_back({SDKConfig::JSON_KEY_RESULT, &status.ok});
    keys.push_back({SDKConfig::JSON_KEY_MSG, &status.message});
    status.others = ReadAnswer(answer, keys);
    return status;
}

AnswerStatus ReadResultAndCode(std::string_view answer, std::vector<AnswerKey> keys) {
    // The code is read into a local because `status` comes into being only with the call below.
    // With "Result" true, "Code" 7 and an unlisted "X" of "a", the outcome is `ok` true, `code` 7
    // and `others` holding "a".
    int code = -1;
    keys.push_back({SDKConfig::JSON_KEY_CODE, &code});
    AnswerStatus status = ReadResult(answer, std::move(keys));
    status.code = code;
    return status;
}

}  // namespace velk
