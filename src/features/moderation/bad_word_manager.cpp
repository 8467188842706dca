/*
 * Answers each text check at once by raising the result event with a fixed verdict.
 */
#include "features/moderation/bad_word_manager.h"

#include "app/events/moderation.h"
#include "base/reflection/describe.h"
#include "features/moderation/moderation_records.h"

namespace velk::ZoEGame {

VELK_REGISTER_TYPE(BadWordManager, "ZoEGame.BadWordManager").Base<Component>();

void BadWordManager::Init() {
    // Drops the earlier subscribers, so calling `Init` again doesn't lead to two answers for one
    // check.
    Events::BadWord::Check.Dispose();
    Events::BadWord::Check += {this, &BadWordManager::Post};
}

void BadWordManager::Post(int msgType, const std::string& content, const Value& extension) {
    InputReplyArgs verdict;
    // The null reply is what makes `SetData` choose action 1. The id is the same for every text,
    // so a listener has to tell answers apart by content, type or extension.
    verdict.SetData({.id = "test", .content = content, .extension = extension, .msgType = msgType}, 1, nullptr);
    Events::BadWord::CheckResult.SafeInvoke(verdict);
}

}  // namespace velk::ZoEGame
