#include "runtime/animation/import/model_import.h"
#include "base/json/json.h"
#include "fuzz/support/target.h"
#include "runtime/graphics/resources/mesh_text.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    // A model may name no outside file here; whatever it makes must read back as content.
    for (const ModelImport::OutputFile& file : ModelImport::Convert(input, "Fuzzed"))
        if (file.name.ends_with(".mesh"))
            MeshText::Read(Json::Parse(AsText(file.content)));
}

}  // namespace velk
