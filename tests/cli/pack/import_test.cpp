/*
 * Runs the pack tool's import command on small glTF models and checks its exit status, its
 * messages and whether a prefab was written. The models are put together as text from one valid
 * triangle, with members added to provoke a refusal or a warning.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "base/text/format.h"
#include "tests/support/runtime_test.h"

namespace velk {
namespace {

using testing::HasSubstr;

class PackImport : public test::RuntimeTest {
protected:
    /// The exit status of importing "in/MODEL" into "out".
    int Import(const std::string& model) {
        const std::string command =
            Format("'{0}' import '{1}/in/{2}' '{1}/out' >'{1}/said' 2>&1", VELK_PACK, data.Path(), model);
        return WEXITSTATUS(std::system(command.c_str()));
    }

    /// A triangle; `top` is added to the model's members and `primitive` to its primitive's.
    static std::string Model(const std::string& top = "", const std::string& primitive = "") {
        // Three VEC3 positions of four-byte values take 3 * 3 * 4 = 36 bytes, the length stated
        // for the buffer and its view. `top` stands before another member and must end with a
        // comma; `primitive` follows one and must begin with a comma.
        return R"({"asset": {"version": "2.0"},)" + top + R"( "buffers": [{"byteLength": 36,
            "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
            "bufferViews": [{"buffer": 0, "byteLength": 36}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0})" +
               primitive + R"(}]}], "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
    }
};

TEST_F(PackImport, ARefusalExitsWithOneAndItsReasonAndAWarningLetsTheImportGoOn) {
    struct Row {
        std::string model;
        const char* reason;
    };
    for (const Row& row : {
             Row{Model("", R"(, "mode": 1)"), "points or lines, which are not supported"},
             Row{Model(R"("extensionsUsed": ["EXT_meshopt_compression"],
                          "extensionsRequired": ["EXT_meshopt_compression"],)"),
                 "requires the extension 'EXT_meshopt_compression'"},
             Row{R"({"asset": {"version": "2.0", "minVersion": "2.1"}})", "only 2.0 is read"},
         }) {
        // Each case overwrites the same model, and the prefab must be missing after every one of
        // them.
        data.Write("in/refused.gltf", row.model);
        EXPECT_EQ(Import("refused.gltf"), 1) << row.reason;
        EXPECT_THAT(data.Read("said"), HasSubstr(row.reason));
        EXPECT_FALSE(data.Has("out/refused.prefab"));
    }

    // The extension is listed as used but not as required, so the model can be read without it.
    // That is the difference from the second refusal above.
    data.Write("in/used.gltf", Model(R"("extensionsUsed": ["KHR_materials_pbrSpecularGlossiness"],)"));
    EXPECT_EQ(Import("used.gltf"), 0) << data.Read("said");
    EXPECT_THAT(data.Read("said"), HasSubstr("warning: The model uses the extension "
                                             "'KHR_materials_pbrSpecularGlossiness', which is not read"));
    EXPECT_TRUE(data.Has("out/used.prefab"));
}

}  // namespace
}  // namespace velk
