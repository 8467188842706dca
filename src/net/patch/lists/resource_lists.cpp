/*
 * Converts between the text of the lists and maps of files, and keeps the client's own lists in
 * the `Resources` folder. `Record` splits one line or piece and turns it into a `DownloadFile`;
 * the parsers around it differ in separators, in the order of fields, in how they treat a bad line
 * and in which record of a repeated name wins. The temporary and the background list are journals,
 * which grow by `Append` and are rewritten by `KeepOnly`. Local paths are built by `ResourcePath`.
 */
#include "net/patch/lists/resource_lists.h"

#include "app/storage/folder_mod.h"
#include "base/crypto/md5.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "engine/core/sys_conf.h"

namespace velk {
namespace {

using ZoEngine::SysConf;

constexpr std::string_view VERSION_MARK = "#version";
// The digest line has no "|" and so only one field, which is why `UpdateList::Parse` passes over
// it as broken. `ParseChecked` cuts it off before its strict pass.
constexpr std::string_view DIGEST_MARK = "#md5 ";

/// A line of any list: a name, a digest and further fields.
class Record {
public:
    Record(std::string_view text, std::string_view separator) : m_fields(Split(text, separator)) {}

    // The count is tested first, because `Name` reads field 0 without a check. Callers must ask
    // for at least one field.
    bool IsUsable(std::size_t leastFields) const { return m_fields.size() >= leastFields && Path::IsSafeName(Name()); }
    const std::string& Name() const { return m_fields[0]; }
    /// An absent field is the empty text, or 0.
    std::string Text(std::size_t field) const { return field < m_fields.size() ? m_fields[field] : ""; }
    // An absent field gives 0, but one that is present and does not parse gives no value, and
    // `ToFile` then skips the record.
    std::optional<int> Number(std::size_t field) const {
        return field < m_fields.size() ? TryParse<int>(m_fields[field]) : 0;
    }

    /// Empty for a record to be skipped. Throws as `DownloadFile` does.
    std::optional<DownloadFile> ToFile(std::optional<int> type, std::string version, std::optional<int> index) const {
        // Each list that becomes a `DownloadFile` has its size in field 2 and its digest in field
        // 1. The type, version and index differ in place or are absent, so the caller passes them
        // in.
        const std::optional<int> size = Number(2);
        if (!IsUsable(4) || !size || !type || !index)
            return std::nullopt;
        return DownloadFile(Name(), *size, Text(1), *type, std::move(version), *index);
    }

    /// The same, but a bad version is skipped too.
    std::optional<DownloadFile> TryToFile(std::optional<int> type, std::string version,
                                          std::optional<int> index) const {
        try {
            return ToFile(type, std::move(version), index);
        } catch (const FormatException&) {
            return std::nullopt;
        }
    }

private:
    std::vector<std::string> m_fields;
};

// A byte-order mark left in place would become part of the first line's name.
std::vector<std::string> LinesOf(std::string_view text) {
    return SplitLines(WithoutByteOrderMark(text));
}

/// What becomes of a line that is neither a version nor a file.
enum class Lines { SkipBroken, RefuseBroken };

DownloadFileMap ParseUpdateLines(std::string_view text, Lines broken) {
    DownloadFileMap files;
    std::string version;
    for (const std::string& line : LinesOf(text)) {
        if (Contains(line, VERSION_MARK)) {
            // The version holds for the lines below it until the next mark: "#version 1.0.4"
            // leaves "1.0.4". Files above the first mark get an empty version, and so a `ver` of
            // 0.
            version = Trim(ReplaceAll(line, VERSION_MARK, ""));
            continue;
        }
        if (Trim(line).empty())
            continue;
        const Record record(line, "|");
        // `insert` leaves an earlier entry of the same name alone. A version that does not end in
        // a number throws here in both modes, since `ToFile` does not catch it.
        if (auto file = record.ToFile(record.Number(3), version, record.Number(4)))
            files.insert({record.Name(), std::move(*file)});
        else if (broken == Lines::RefuseBroken)
            throw FormatException("The line '" + line + "' of the update list is no file.");
    }
    return files;
}

std::string ReadList(const char* name) {
    const std::string path = ResourcePath(name);
    return File::Exists(path) ? File::ReadText(path) : "";
}

void ReplaceList(const char* name, const std::string& text) {
    File::Replace(ResourcePath(name), AsBytes(std::string(BYTE_ORDER_MARK) + text));
}

/// A list that grows by one record at a time.
struct Journal {
    const char* name;
    std::string_view recordEnd;
    std::string_view separator;
    // The number of fields in a complete record; `KeepOnly` drops those with fewer.
    std::size_t wholeFields;

    // Rewrites the list with the complete records whose names are in `files`. Only names are
    // compared, not digests, and repeated records of a name all stay, in their order.
    void KeepOnly(const DownloadFileMap& files) const {
        // Without this return an empty list would be created, and `TemporaryList::Exists` would
        // begin to answer true.
        if (!File::Exists(ResourcePath(name)))
            return;
        std::string kept;
        for (const std::string& text : Split(ReadList(name), recordEnd))
            if (const Record record(text, separator); record.IsUsable(wholeFields) && files.contains(record.Name()))
                kept.append(text).append(recordEnd);
        ReplaceList(name, kept);
    }
};

// The fields are name, digest, size and version here, and name, digest and size in the background
// list. `Append` and `Parse` of each list must agree with them.
constexpr Journal TEMPORARY{SysConf::TEMP_DOWNLOAD_FILE_LIST, ";", ",", 4};
constexpr Journal BACKGROUND{SysConf::TEMP_DYNAMIC_DOWNLOAD_FILE_LIST, "\n", ";", 3};

}  // namespace

std::string ResourcePath(std::string_view name) {
    return Path::JoinSafely(FolderMod::GetFolder(FolderType::Resources), name);
}

void DeleteResource(std::string_view name) {
    if (const std::string path = ResourcePath(name); File::Exists(path))
        File::Delete(path);
}

DownloadFileMap FullList::Parse(std::string_view text) {
    DownloadFileMap files;
    for (const std::string& line : LinesOf(text)) {
        const Record record(line, "|");
        // Four fields are enough. "ui/a.png|ab12|300|1" has neither version nor index, so it gets
        // an empty version, a `ver` of 0 and an index of 0.
        if (auto file = record.TryToFile(record.Number(3), record.Text(4), record.Number(5)))
            files.insert({record.Name(), std::move(*file)});
    }
    return files;
}

std::string FullList::ToText(const DownloadFileMap& files) {
    std::string text;
    // The order of the fields must match the field numbers that `Parse` uses.
    for (const auto& [name, file] : files)
        text += Format("{0}|{1}|{2}|{3}|{4}|{5}", name, file.md5, file.size, file.tpe, file.verStr, file.index) + '\n';
    return text;
}

std::string FullList::LocalPath() {
    return ResourcePath(SysConf::FILELIST);
}

std::string FullList::ReadLocalText() {
    return ReadList(SysConf::FILELIST);
}

void FullList::SaveLocal(const DownloadFileMap& files) {
    ReplaceList(SysConf::FILELIST, ToText(files));
}

DownloadFileMap UpdateList::Parse(std::string_view text) {
    return ParseUpdateLines(text, Lines::SkipBroken);
}

DownloadFileMap UpdateList::ParseChecked(std::string_view text) {
    text = WithoutByteOrderMark(text);
    if (text.empty())
        return {};
    // Without a line break `find` gives `npos`, which is cut to the text's length, so that the
    // whole text is the digest line and `rest` is empty. With 5 characters of mark and 32 of
    // digest, `end` is 37 and `rest` starts at 38.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view digestLine = text.substr(0, end), rest = text.substr(std::min(end + 1, text.size()));
    if (!digestLine.starts_with(DIGEST_MARK))
        throw FormatException("The update list does not begin with its digest.");
    // The digest covers the raw bytes below the first line, so even a change of line endings there
    // is noticed.
    if (Trim(digestLine.substr(DIGEST_MARK.size())) != Md5::HexOf(AsBytes(rest)))
        throw FormatException("The update list does not match its digest.");
    // A matching digest only shows that the text arrived as it was written, so malformed lines are
    // still refused.
    return ParseUpdateLines(rest, Lines::RefuseBroken);
}

std::string UpdateList::ToText(const DownloadFileMap& files) {
    OrderedMap<std::string, std::string> linesByVersion;
    // A line does not carry its version, so files are gathered under one mark for each version.
    // Two files of 1.0.3 and one of 1.0.4 give two marks, whatever their order in `files`.
    for (const auto& [name, file] : files)
        linesByVersion[file.verStr] += Format("{0}|{1}|{2}|{3}|{4}\n", name, file.md5, file.size, file.tpe, file.index);
    std::string text;
    for (const auto& [version, lines] : linesByVersion)
        text += Format("{0} {1}\n{2}", VERSION_MARK, version, lines);
    return std::string(DIGEST_MARK) + Md5::HexOf(AsBytes(text)) + '\n' + text;
}

DownloadFileMap TemporaryList::Parse(std::string_view text) {
    DownloadFileMap files;
    for (const std::string& piece : Split(WithoutByteOrderMark(text), TEMPORARY.recordEnd)) {
        const Record record(piece, TEMPORARY.separator);
        // Type and index are not stored in this list: the type is taken as start-up and the index
        // as 0. A later record replaces an earlier one of the same name.
        if (auto file = record.TryToFile(DownloadFile::START_UP_TYPE, record.Text(3), 0))
            files.insert_or_assign(record.Name(), std::move(*file));
    }
    return files;
}

bool TemporaryList::Exists() {
    return File::Exists(ResourcePath(TEMPORARY.name));
}

DownloadFileMap TemporaryList::Read() {
    return Parse(ReadList(TEMPORARY.name));
}

void TemporaryList::Append(const DownloadFile& file) {
    const std::string record = Format("{0},{1},{2},{3};", file.name, file.md5, file.size, file.verStr);
    // The byte-order mark goes only before the record that starts the file; further on it would
    // end up inside a name.
    File::Append(ResourcePath(TEMPORARY.name), AsBytes(Exists() ? record : std::string(BYTE_ORDER_MARK) + record));
}

void TemporaryList::KeepOnly(const DownloadFileMap& files) {
    TEMPORARY.KeepOnly(files);
}

void TemporaryList::Delete() {
    DeleteResource(TEMPORARY.name);
}

BackgroundList::Digests BackgroundList::Parse(std::string_view text) {
    Digests digests;
    for (const std::string& line : LinesOf(text))
        if (const Record record(line, BACKGROUND.separator); record.IsUsable(2))
            digests.insert_or_assign(record.Name(), record.Text(1));
    return digests;
}

BackgroundList::Digests BackgroundList::Read() {
    return Parse(ReadList(BACKGROUND.name));
}

void BackgroundList::Append(std::string_view name, std::string_view md5, int size) {
    File::Append(ResourcePath(BACKGROUND.name), AsBytes(Format("{0};{1};{2}\n", name, md5, size)));
}

void BackgroundList::KeepOnly(const DownloadFileMap& files) {
    BACKGROUND.KeepOnly(files);
}

}  // namespace velk
