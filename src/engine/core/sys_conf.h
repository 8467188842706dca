/*
 * Gives the code that writes or reads these files one shared spelling of their names, so a name
 * changed here changes for each user of the constant.
 */
#pragma once

#include <string>

namespace velk::ZoEngine {

/// The file names that the resource manager and the patch update share.
struct SysConf {
    static constexpr const char* GAME_RES_INDEX_MAP = "ResIdxMapFact.bytes";
    static constexpr const char* GAME_RES_INDEX_BUNDLE_NAME = "index_map.bundle";
    static constexpr const char* BUNDLEMAP_FILE = "bundlemap.map.txt";
    static constexpr const char* FILELIST = "filelist.txt";
    static constexpr const char* FILELIST_COPY = "filelistcopy.txt";
    static constexpr const char* UpDateFileName = "update.txt";
    static constexpr const char* INSIDE_FILELIST = "insidelist.txt";
    static constexpr const char* TEMP_DOWNLOAD_FILE_LIST = "temp_down_load_file_list.lst";
    static constexpr const char* TEMP_DYNAMIC_DOWNLOAD_FILE_LIST = "temp_back_down_load_file_list.lst";

    // Unlike the constants above, these two can be assigned at run time. Being inline, they exist
    // once in the program, so an assignment is seen wherever they are read.
    static inline std::string BUNDLEMAP_FILE_SERVER = "bundlemap.map.server.txt";
    static inline std::string GAME_RES_URL;
};

}  // namespace velk::ZoEngine
