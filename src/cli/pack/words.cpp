/*
 * Compiles a text list of words into search tables and saves them as a JSON asset, as the "words"
 * subcommand.
 */
#include <cstdio>

#include "base/io/file.h"
#include "base/serialization/json_mapper.h"
#include "cli/pack/command.h"
#include "features/moderation/search_word_creator.h"

namespace velk::pack {
namespace {

void Run(const Arguments& arguments) {
    const Ref<BadWordAssetObject> asset = MakeWordAsset(CompileWordList(File::ReadText(arguments.at("list"))));
    // The type's name is stored beside the tables under the mapper's type key, so the file itself
    // says which type it holds.
    const Json file = Json::Object{{std::string(JsonMapper::TYPE_KEY), TypeOf<BadWordAssetObject>().Name()},
                                   {"Datas", JsonMapper().Write(asset->Datas)}};
    File::Replace(arguments.at("output"), AsBytes(file.ToJson()));
    // The asset may hold several tables; each gets a line with its word count and the size of its
    // key array.
    for (const BadWordAssetObject::Data& table : asset->Datas)
        std::printf("%zu words in %zu slots\n", table.Keywords.size(), table.Keys.size());
}

[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "words",
    .summary = "Compile a list of sensitive words into the data asset that the chat filter searches",
    .parameters = {{"list", "A UTF-8 file with one word a line"}, {"output", "The \".asset\" file to write"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
