/*
 * Lists the SDK slots in one place, so that a test can treat them alike, as the listener tests do
 * to watch them. A slot that is missing from the list is not visited, and its raises would go
 * unnoticed there.
 */
#pragma once

#include "platform/sdk_events.h"

namespace velk::test {

/// Calls `visit(slot, name)` for every slot of `SDKEvents`.
void ForEachSdkSlot(auto visit) {
// `#name` turns the identifier into text, so the visitor gets the slot and its exact name, which
// expected raises must match. The slots differ in type, so the visitor must be generic.
#define SLOT(name) visit(SDKEvents::name, #name)
    SLOT(OnSDKInitResult);
    SLOT(OnSDKLoginResult);
    SLOT(OnSDKSwitchAccountResult);
    SLOT(OnSDKCDNResult);
    SLOT(OnSDKlogoutResult);
    SLOT(OnRecordVoiceResult);
    SLOT(OnPlayVoiceResult);
    SLOT(OnSDKGiftExchangeResult);
    SLOT(OnSDKAIHelpUnReadMessagePollingResult);
    SLOT(OnSDKSetNetWorkCheckHostAddress);
    SLOT(OnSDKALiYunUpLoadResult);
    SLOT(OnSDKCopyBoardResult);
    SLOT(OnSDKSelectImageOrVideo);
    SLOT(OnSDKSaveImageResult);
    SLOT(OnSDKReadVideoSize);
    SLOT(OnSDKReadVideoTime);
    SLOT(OnPermissionResult);
    SLOT(OnEnterRoomResult);
    SLOT(OnExitRoomResult);
    SLOT(OnSDKChatRoomUserEntered);
    SLOT(OnSDKChatRoomUserExited);
    SLOT(OnSDKChatRoomTypeChangedResult);
    SLOT(OnSDKChatRoomQualityChangedResult);
    SLOT(OnSDKChatRoomDisconnected);
    SLOT(OnSDKChatRoomAudioStartedResult);
    SLOT(OnSDKChatRoomAudioStoppedResult);
    SLOT(OnSDKMultiMediaFailResult);
    SLOT(OnSDKPayResult);
    SLOT(OnSDKShareResult);
    SLOT(OnSDKPreDownLoadResult);
    SLOT(OnSDKGetPraiseStatueFinish);
    SLOT(OnSDKGetPraiseUrlFinish);
    SLOT(OnSDKSubmitPraiseImageFinish);
    SLOT(OnSDKGetPraiseGiftFinish);
#undef SLOT
}

}  // namespace velk::test
