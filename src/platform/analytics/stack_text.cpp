/*
 * Turns an exception and its stack into the text of a report. The stack offers only function
 * signatures, so `FrameOf` first takes each apart into a `Frame`, and the second `HandleException`
 * then prints the frames, numbered from 0. The parsing works from the right end, where the
 * parameters and the method's name are, and skips separators inside brackets, such as those of
 * template arguments.
 */
#include "base/text/strings.h"
#include "platform/analytics/game_sdk_logger.h"

namespace velk {
namespace {

using Frame = GameSDKLogger::InternalTool::Frame;

/// The last place of `wanted` that is inside no brackets, counted from the end.
std::size_t FindLastOutsideBrackets(std::string_view text, std::string_view wanted) {
    int depth = 0;
    for (std::size_t place = text.size(); place-- > 0;) {
        // Read backwards, a closing bracket goes one deeper and an opening one comes back. The
        // bracket is counted before the test, so in "Run(int)" the ")" gives 1 and the "(" gives 0
        // again, and a search for "(" finds it.
        depth += Contains(")>]}", text.substr(place, 1)) - Contains("(<[{", text.substr(place, 1));
        if (depth == 0 && text.substr(place).starts_with(wanted))
            return place;
    }
    return text.npos;
}

/// Cuts what follows the last `separator` off `text`, or all of it.
std::string TakeLast(std::string_view& text, std::string_view separator) {
    const std::string_view whole = text;
    const std::size_t place = FindLastOutsideBrackets(whole, separator);
    // "velk::Main::Run" with "::" returns "Run" and leaves "velk::Main". Without a separator the
    // whole text is returned and nothing is left, which ends the loop in `FrameOf`.
    text = whole.substr(0, place == whole.npos ? 0 : place);
    return std::string(whole.substr(place == whole.npos ? 0 : place + separator.size()));
}

std::string ParametersText(const Frame& frame) {
    std::vector<std::string> parameters;
    // Frames from `FrameOf` have no parameter names; trimming removes the blank that would trail
    // the type.
    for (const auto& [type, name] : frame.parameters)
        parameters.emplace_back(Trim(Format("{0} {1}", type, name)));
    return " (" + Join(parameters, ", ") + ") ";
}

std::string PlaceText(const Frame& frame) {
    if (frame.file.empty() || EqualsIgnoreCase(frame.file, "unknown"))
        return "";
    const std::string file = ReplaceAll(frame.file, "\\", "/");
    // Searched in lower case but cut from the original, so the path keeps its case:
    // "C:\Game\Assets\Ui\A.cs" becomes "/Assets/Ui/A.cs". A path without such a folder is kept
    // whole.
    const std::string lowerCase = ToLower(file);
    std::size_t start = lowerCase.find("/assets/");
    if (start == file.npos)
        start = lowerCase.find("assets/");
    return Format("(at {0}:{1})", file.substr(start == file.npos ? 0 : start), frame.line);
}

}  // namespace

std::string GameSDKLogger::InternalTool::HandleException(const Exception& ex) {
    std::vector<Frame> frames;
    for (const std::string& signature : ex.Stack().Functions())
        frames.push_back(FrameOf(signature));
    return HandleException(ex.Message(), frames);
}

std::string GameSDKLogger::InternalTool::HandleException(std::string_view message, std::span<const Frame> frames) {
    std::string text = std::string(message) + "\n";
    int number = 0;
    for (const Frame& frame : frames)
        text += Format("#{0}: {1}.{2}", number++, frame.type, frame.method) + ParametersText(frame) + PlaceText(frame) +
                "\n";
    return text;
}

Frame GameSDKLogger::InternalTool::FrameOf(std::string_view signature) {
    Frame frame;
    const std::size_t close = signature.rfind(')');
    // Ending at the last ")" leaves out a trailing "const". Without any ")", `close + 1` wraps
    // round to 0, the searched text is empty and the frame gets no parameters.
    const std::size_t open = FindLastOutsideBrackets(signature.substr(0, close + 1), "(");
    if (open != signature.npos) {
        for (std::string_view list = signature.substr(open + 1, close - open - 1); !list.empty();)
            frame.parameters.insert(frame.parameters.begin(), {TakeLast(list, ", "), ""});
        signature = signature.substr(0, open);
    }
    frame.method = TakeLast(signature, "::");
    // For "velk::Main::Run" the method is "Run" and the type "Main"; what remains, the namespace,
    // is dropped.
    frame.type = TakeLast(signature, "::");
    return frame;
}

}  // namespace velk
