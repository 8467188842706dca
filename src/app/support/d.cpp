/*
 * Turns messages into engine log calls, and engine log calls into text in a file. Entries from the
 * thread forms wait in one shared queue until Update prints them by level; the log callback then
 * appends what the engine log reports, with its time and type. InitLogCallback sets the path
 * before it subscribes, so the first message it receives already has a file to go to.
 */
#include "app/support/d.h"

#include "app/support/folder_hook.h"
#include "app/support/thread_safe_queue.h"
#include "base/immortal.h"
#include "base/io/file.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "runtime/system/clock.h"

namespace velk {
namespace {

/// In 16-bit units.
constexpr std::size_t PIECE_LENGTH = 3072;
constexpr int MAX_PRINTED_PER_FRAME = 21;
constexpr int LOG_FOLDER = 1;

std::string ChainText(std::string_view start, const Exception& outermost) {
    std::string text(start);
    for (const Exception* error = &outermost; error; error = error->InnerException().get())
        text += error->Message() + '\n' + error->StackTrace() + '\n';
    return text;
}

}  // namespace

struct D::Backlog : ThreadSafeQueue<LogInfo> {};

D::Backlog& D::TheBacklog() {
    static Immortal<Backlog> queueLog;
    return *queueLog;
}

void D::LogInPieces(std::string_view message) {
    // The body runs once even for an empty message, which so still gives one entry. A plain ASCII
    // text of 7000 characters goes out as 3072, 3072 and 856.
    do {
        const std::string_view piece = Utf16Prefix(message, PIECE_LENGTH);
        Log::Info(std::string(piece));
        message.remove_prefix(piece.size());
    } while (!message.empty());
}

void D::exception(std::string_view log, const Exception& ex) {
    // Switching errors off silences the report below as well as the log.
    if (!OpenError)
        return;
    error(ChainText(log, ex));
    OnReportException.SafeInvoke(ex.Innermost());
}

void D::Assert(bool condition, std::string_view text, bool /*pauseOnFail*/) {
    if (!condition)
        Log::Error("assert failed! " + std::string(text));
}

void D::threadException(const Exception& ex) {
    if (OpenError)
        Enqueue({Level::Exception, ChainText("", ex)});
}

void D::Enqueue(LogInfo entry) {
    TheBacklog().Enqueue(std::move(entry));
}

void D::Update() {
    LogInfo entry;
    // The cap is tested before Dequeue, so an entry beyond it stays queued for the next call
    // instead of being taken out and lost.
    for (int printLog = 0; printLog < MAX_PRINTED_PER_FRAME && TheBacklog().Dequeue(entry); ++printLog) {
        if (entry.LogLevel == Level::Information)
            Log::Info(entry.LogMessage);
        else if (entry.LogLevel == Level::Warning)
            Log::Warning(entry.LogMessage);
        else
            Log::Error(entry.LogMessage);
    }
}

void D::InitLogCallback() {
    SetLogPath();
    // Removed first so that a repeated call leaves one subscription; two would write each message
    // twice.
    Log::MessageLogged -= logCallback;
    Log::MessageLogged += logCallback;
}

void D::SetLogPath() {
    logPath = Format("{0}log_{1}.log", FolderHook::GetFolder(LOG_FOLDER),
                     Clock::Current().LocalNow().ToString("yyyy_MM_dd_HH_mm_ss"));
}

void D::logCallback(const std::string& message, const std::string& stackTrace, LogType logType) {
    LogToFile(EnumName(logType), message, stackTrace);
}

void D::LogToFile(std::string_view prefix, std::string_view content, std::string_view callstack) {
    if (logPath.empty())
        return;
    FileStream file(logPath, FileStream::Mode::Append);

    // One buffer serves all calls and keeps its capacity between them, so calls must not overlap.
    static Immortal<std::string> sbText;
    // The mark belongs only at the very start, hence the test for an empty file.
    sbText->assign(file.Length() == 0 ? BYTE_ORDER_MARK : "").append(Clock::Current().LocalNow().ToString());
    sbText->append(" [").append(prefix).append(" ]").append(content).append("\n").append(callstack).append("\n");
    file.Write(AsBytes(*sbText));
}

}  // namespace velk
