#pragma once

namespace velk {

/// The client's folders below the data folder. A value's name is the folder's name on disk.
enum class FolderType { None, Log, Image, Voice, DBData, Resources, Config, Video, Download, MAX };

}  // namespace velk
