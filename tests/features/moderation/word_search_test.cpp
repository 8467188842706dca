/*
 * Tests the multi-word search: compiling a word list into tables, attaching them, and finding or
 * masking words in a text. The search is checked against a naive one on random input, against a
 * layout worked out by hand, and at the limits of table size. Deliberately damaged tables must
 * raise an exception. The last test takes the whole route from a text file through the packing
 * tool and the asset loader to the helper used for input.
 */
#include <cstdlib>

#include "base/random.h"
#include "base/text/format.h"
#include "base/text/utf.h"
#include "features/moderation/bad_word_searcher.h"
#include "features/moderation/search_word_creator.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEGame {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WordSearch : public test::RuntimeTest {
protected:
    // Silences the console alone; messages are still collected in log, which some tests compare.
    WordSearch() { Log::SetConsoleEnabled(false); }
    ~WordSearch() override {
        // The searcher is shared through BadWordHelper and outlives the fixture, so its table is
        // dropped here. The packed list test relies on starting with none attached.
        searcher.Attach({});
        Log::SetConsoleEnabled(true);
    }

    // The returned asset is the one the searcher reads from, so a change to its Datas affects
    // later searches.
    Ref<BadWordAssetObject> Use(std::string_view list) {
        const Ref<BadWordAssetObject> asset = MakeWordAsset(CompileWordList(list));
        searcher.Attach(asset);
        return asset;
    }

    BadWordSearcher& searcher = BadWordHelper::searcher();
};

std::u16string RandomText(Random& random, int length) {
    constexpr std::u16string_view UNITS = u"ab剑侠c";
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += UNITS[random.Range(0, random.Range(2, 6))];
    return text;
}

TEST_F(WordSearch, AgreesWithANaiveSearch) {
    Random random(1);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::u16string> words;
        std::string list;
        // Words may repeat and are kept twice, so FindAll has to report such a word once per
        // entry. The shortest length allowed cycles through 1, 2 and 3 with the rounds.
        for (int count = random.Range(1, 40); count > 0; --count)
            list += ToUtf8(words.emplace_back(RandomText(random, random.Range(1 + round % 3, 7)))) + "\r\n";
        // Fixes the order of words that end at the same place: longest first, and list order among
        // equals.
        std::ranges::stable_sort(words, std::greater(), &std::u16string::size);
        Use(list);

        for (int line = 0; line < 30; ++line) {
            // No word contains 'x', so no match may span it, and the search has to start afresh
            // behind it.
            const std::u16string units = RandomText(random, line) + u'x' + RandomText(random, 3);
            std::u16string masked = units;
            std::vector<std::string> found;
            // Hits are ordered by where they end. For the words "ab" and "b", the text "ab" gives
            // "ab" and then "b" at end 2, and the mask is "##", one sign for each UTF-16 unit.
            for (std::size_t end = 1; end <= units.size(); ++end) {
                for (const std::u16string& word : words) {
                    if (units.substr(0, end).ends_with(word)) {
                        found.push_back(ToUtf8(word));
                        masked.replace(end - word.size(), word.size(), word.size(), u'#');
                    }
                }
            }

            const std::string text = ToUtf8(units);
            SCOPED_TRACE(list + "in " + text);
            ASSERT_EQ(searcher.FindAll(text), found);
            ASSERT_EQ(searcher.FindFirst(text), found.empty() ? "" : found.front());
            ASSERT_EQ(searcher.ContainsAny(text), !found.empty());
            ASSERT_EQ(searcher.Replace(text, u'#'), ToUtf8(masked));
        }
    }
}

TEST_F(WordSearch, TheLayoutIsFixed) {
    // By hand: the weights a 1, b 2, c 4 arrange as a c b; the states "a", "ab" and "b" get the bases 1, 3 and 4.
    const SearchWordData table = CompileWordList("abc\nbc").front();
    EXPECT_THAT((std::array{table._dict['a'], table._dict['b'], table._dict['c']}), ElementsAre(1, 3, 2));
    // A step goes to the state's base plus the unit's code. For "abc": a leads to slot 1 with base
    // 1, b to 1 + 3 = 4 with base 3, c to 3 + 2 = 5. There _check is 1, and guide 1 names the
    // words 0 and 1, "abc" and its ending "bc".
    EXPECT_THAT(table._key, ElementsAre(0, 1, 0, 3, 3, 2, 2, 0, 0, 0));
    EXPECT_THAT(table._next, ElementsAre(0, 1, 0, 4, 3, 0, 0, 0, 0, 0));
    EXPECT_THAT(table._check, ElementsAre(0, 0, 0, 0, 0, 1, 2, 0, 0, 0));
    EXPECT_THAT(table._guides, ElementsAre(ElementsAre(0), ElementsAre(0, 1), ElementsAre(1)));
    EXPECT_THAT(log.infos, ElementsAre("length = 3", "has.Length = 700000", "length = 10"));
}

TEST_F(WordSearch, LongListsAreCutIntoTablesThatAreSearchedTogether) {
    std::string list;
    for (int i = 0; i < 25'000; ++i)
        list += Format("<{0}>\n", i);
    std::vector<std::size_t> counts;
    for (const auto& table : Use(list)->Datas)
        counts.push_back(table.Keywords.size());
    // The last table has one entry more than the 5'000 words left over, as the list ends in a
    // newline.
    EXPECT_THAT(counts, ElementsAre(10'000, 10'000, 5'001));

    // The hits lie in the third, first and second table, yet must come in text order. "<25000>" is
    // one past the last word.
    EXPECT_THAT(searcher.FindAll("<24999><25000><5><10000>"), ElementsAre("<24999>", "<5>", "<10000>"));
    EXPECT_EQ(searcher.Replace("<24999><25000>", u'*'), "*******<25000>");
}

TEST_F(WordSearch, ATableMayOutgrowItsNominalSize) {
    // Each state for "Xa" borrows every edge of the state for "a".
    std::u16string list;
    // Adds "aX" and "Xa" for 840 units X. The 840 states for "Xa" each carry the 840 edges of "a",
    // which makes 705,600 edges, more than the nominal 700,000 slots.
    for (char16_t unit = u'一'; unit < u'一' + 840; ++unit)
        list += {u'a', unit, u'\n', unit, u'a', u'\n'};

    EXPECT_GT(Use(ToUtf8(list))->Datas[0].Keys.size(), 700'000u);
    for (char16_t unit = u'一'; unit < u'一' + 840; ++unit)
        ASSERT_EQ(searcher.Replace(ToUtf8(std::u16string{u'x', unit, u'a', unit}), u'*'), "x***");
}

TEST_F(WordSearch, ADamagedTableThrows) {
    using Table = BadWordAssetObject::Data;
    // Each change breaks one step of searching "abc": looking up a unit's code, adding a base that
    // overflows or is negative, reading a slot, following a guide to its word, or masking from
    // before the start of the text.
    const Action<Table&> damages[] = {
        [](Table& table) { table.Dict.resize(10); },
        [](Table& table) { table.Next[1] = std::numeric_limits<int>::max(); },
        [](Table& table) { table.Next[1] = -100; },
        [](Table& table) { table.Check.resize(2); },
        [](Table& table) { table.Guides.resize(1); },
        [](Table& table) { table.Guides[1].guides.clear(); },
        [](Table& table) { table.Guides[1].guides[0] = 9; },
        [](Table& table) { table.Keywords[0] = "longer than the text"; },
    };
    for (const Action<Table&>& damage : damages) {
        // Compiles afresh for each case, as the damage stays in the table.
        damage(Use("abc\nbc")->Datas[0]);
        EXPECT_THROW(searcher.Replace("abc", u'*'), IndexOutOfRangeException) << &damage - damages;
    }
}

TEST_F(WordSearch, APackedListIsLoadedByNameAndServesTheHelper) {
    std::string masked = "old";
    EXPECT_FALSE(searcher.InitedFinish() || BadWordHelper::OnInput("abc", masked));
    EXPECT_FALSE(AssetObjectLoader("Words").GetData());

    // The byte order mark, the CRLF line ends and a word outside the basic plane have to survive
    // packing.
    const std::string list = data.Write("list.txt",
                                        "\xEF\xBB\xBF"
                                        "abc\r\n😡\r\n");
    const std::string asset = package.Write("builtin/resources/Chat.asset", "");
    ASSERT_EQ(std::system(Format("'{0}' words '{1}' '{2}'", VELK_PACK, list, asset).c_str()), 0);
    searcher.Attach(AssetObjectLoader("Chat").GetData().As<BadWordAssetObject>());

    EXPECT_TRUE(BadWordHelper::OnInput("xabc😡\xFF", masked));
    // The emoji is two UTF-16 units, hence five signs for "abc" and the emoji. The stray byte
    // comes back as the replacement character.
    EXPECT_EQ(masked, "x*****\uFFFD");
    // This emoji has the same first surrogate as the listed one, so half a match must not count.
    // Without a hit the output is emptied, not left as it was.
    EXPECT_FALSE(BadWordHelper::OnInput("ab😀", masked));
    EXPECT_THAT(masked, IsEmpty());

    BadWordHelper::OnInput("Item", 3, "name", "fine");
    BadWordHelper::OnInput("Item", 4, "name", "abcd");
    EXPECT_THAT(log.errors, ElementsAre("Item[4].name\tabcd\t=>\t***d"));
}

}  // namespace
}  // namespace velk::ZoEGame
