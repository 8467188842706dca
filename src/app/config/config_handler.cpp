/*
 * Keeps key=value settings in a dictionary, read from a file or from memory: bytes lose their byte
 * order mark and are made valid UTF-8 before the text form of OpenFromMemory parses them.
 */
#include "app/config/config_handler.h"

#include "app/storage/file_util.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {

// Clears first and keeps the name even when the file can't be read, so a failed open leaves no old
// entries and Copy still has its target.
bool ConfigHandler::Open(std::string fileName) {
    Clear();
    this->fileName = std::move(fileName);
    const std::optional<Bytes> content = FileUtil::GetDataFromFile(this->fileName);
    return content && OpenFromMemory(*content);
}

bool ConfigHandler::OpenFromStreamingAssets(std::string_view fileName) {
    return Open(Format("{0}/{1}", Application::PackageFolder, fileName));
}

bool ConfigHandler::OpenFromMemory(ByteView bytes) {
    return OpenFromMemory(ToValidUtf8(WithoutByteOrderMark(AsText(bytes))));
}

bool ConfigHandler::OpenFromMemory(std::string_view text) {
    const std::vector<std::string> pieces = Split(ReplaceAll(text, "\r\n", "\n"), "\n", EmptyPieces::Drop);
    for (const std::string& piece : pieces) {
        const std::string_view line = Trim(piece);
        if (line.empty() || line.starts_with('#'))
            continue;
        // Splits at the first equals sign: a=b=c gives key a and value b=c. A line that starts
        // with one becomes a key as a whole, with an empty value.
        const std::size_t equals = line.starts_with('=') ? line.npos : line.find('=');
        dict[line.substr(0, equals)] = equals == line.npos ? "" : line.substr(equals + 1);
    }
    return !pieces.empty();
}

std::string ConfigHandler::ReadValue(std::string_view key, std::string defaultValue) const {
    const std::string* value = dict.TryGet(key);
    return value ? *value : defaultValue;
}

void ConfigHandler::WriteValue(std::string_view key, const FormatArg& value, bool onlyRecord) {
    try {
        // Set before Flush, so the entry stays changed in memory if saving throws.
        dict[key] = value.ToString();
        if (!onlyRecord)
            Flush();
    } catch (...) {
        Log::Error("user.txt：" + CurrentException()->ToString());
    }
}

// Writes the other handler's entries to this one's file; the entries in memory here stay as they
// are.
void ConfigHandler::Copy(const ConfigHandler& other) const {
    std::string text;
    for (const auto& [key, value] : other.dict)
        text += key + "=" + value + "\r\n";
    FileUtil::WriteFile(fileName, text);
}

}  // namespace velk
