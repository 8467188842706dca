/*
 * Gathers the file name endings and separators of the engine layer as constants, next to a few
 * stateless file helpers. Some endings overlap, so the order in which a name is tested against
 * them matters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velk::ZoEngine::Implement {

/// The engine layer's file endings and plain file operations. A failure throws `IOException`.
struct EngineFileUtil {
    static constexpr const char* msIndexMapSpliter = ":";
    static constexpr const char* m_fbxExt = ".fbx";
    static constexpr const char* m_matExt = ".mat";
    static constexpr const char* m_maxExt = ".max";
    static constexpr const char* m_prefabExt = ".prefab";
    static constexpr const char* m_animExt = ".anim";
    static constexpr const char* m_animSrcFileContain = "@";
    static constexpr const char* m_txtExt = ".txt";
    // Ends in `.txt` as well, like the other two-part endings here, so a test for `m_txtExt` also
    // matches such names; test for the longer ending first.
    static constexpr const char* m_md5Ext = ".md5.txt";
    static constexpr const char* m_packExt = ".pack.txt";
    static constexpr const char* m_curveAnimExt = ".ca.txt";
    static constexpr const char* m_sceneDataExt = ".scene.txt";
    // Also the beginning of `.scenepack` and `.scene.txt`, so compare it with the end of a name
    // and do not just search for it.
    static constexpr const char* m_engineExt = ".scene";
    static constexpr const char* m_sceneExt = ".scenepack";
    static constexpr const char* m_bundleExt = ".bundle";
    static constexpr const char* m_bytesExt = ".bytes";
    // The same text as `m_sceneDataExt`; the ending alone cannot tell the two apart.
    static constexpr const char* m_hmdExt = ".scene.txt";
    static constexpr const char* m_reportExt = ".report.txt";
    static constexpr const char* m_oggExt = ".ogg";
    static constexpr const char* m_assetExt = ".asset";
    static constexpr const char* m_txtidxExt = ".txt_idx";
    // Appended to an ending: `.txt` with it becomes `m_txtidxExt`.
    static constexpr const char* m_idxExtPost = "_idx";

    static std::vector<std::string> GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                                 bool includeSubDir);
    static std::int64_t GetFileLength(const std::string& path);
    static void SaveText(std::string_view str, const std::string& textFilePath);
    /// Empty for a missing file.
    static std::string ReadText(const std::string& textFilePath);
};

}  // namespace velk::ZoEngine::Implement
