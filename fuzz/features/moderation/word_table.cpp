/*
 * Damages a compiled word table with edits from the input, then searches fixed texts with it,
 * which must neither crash nor hang.
 */
#include "base/io/binary.h"
#include "features/moderation/bad_word_searcher.h"
#include "features/moderation/search_word_creator.h"
#include "fuzz/support/target.h"

namespace velk {
namespace {

using Table = BadWordAssetObject::Data;

/// Six bytes: an array, a place in it, and the value to store there. The place after its end shortens it.
void Damage(Table& table, BinaryReader& reader) {
    std::vector<std::vector<int>*> arrays{&table.Keys, &table.Next, &table.Check, &table.Dict};
    for (BadWordAssetObject::guide& entry : table.Guides)
        arrays.push_back(&entry.guides);

    std::vector<int>& array = *arrays[reader.Read<std::uint8_t>() % arrays.size()];
    // One place more than the array has, so an empty array never causes a modulo by zero. With six
    // entries, a byte of 6 halves the array to three.
    const std::size_t place = reader.Read<std::uint8_t>() % (array.size() + 1);
    const int value = reader.Read<int>();
    if (place < array.size())
        array[place] = value;
    else
        array.resize(array.size() / 2);
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    static const auto words = MakeWordAsset(CompileWordList("abcd\nbcx\ncy\nb"));
    static const Table sound = words->Datas[0];
    // The asset is shared by all runs, so the sound copy is put back before each round of damage.
    Table& table = words->Datas[0] = sound;
    for (BinaryReader reader(input); reader.Remaining() >= 6;)
        Damage(table, reader);

    ZoEGame::BadWordSearcher searcher;
    searcher.Attach(words);
    searcher.Replace("babcy abcd bcx", u'*');
    searcher.FindAll("babcy abcd bcx");
}

}  // namespace velk
