#include "net/patch/download/bin_file.h"

#include "app/storage/file_util.h"
#include "base/io/file.h"
#include "base/io/path.h"

namespace velk {

void BinFile::WriteApp(const std::string& OutPath, const std::string& Filename, ByteView bts) {
    const std::string path = Path::JoinSafely(OutPath, Filename);
    if (!File::Exists(path))
        Directory::Create(Path::Folder(path));
    File::Append(path, bts);
}

std::int64_t BinFile::Size(const std::string& OutPath, const std::string& Filename) {
    return FileUtil::GetFileLength(Path::JoinSafely(OutPath, Filename));
}

}  // namespace velk
