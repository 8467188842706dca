/*
 * Checks the list's contents together with its backing buffer, which can be larger than the number
 * of items and stays readable beyond them.
 */
#include "ui/lists/growable_list.h"

#include <gmock/gmock.h>

namespace velk {
namespace {

using testing::ElementsAre;
using testing::Optional;

TEST(GrowableList, EditsShiftAndClearSlotsAndBadIndicesAreHarmless) {
    GrowableList<std::string> list;
    EXPECT_EQ(list.Pop(), "");
    EXPECT_FALSE(list.ToArray());

    // 5 and -1 are out of range and append, which leads from "a" through "b a" and "b a c" to "b d
    // a c".
    for (const auto& [index, item] : {std::pair(5, "a"), {0, "b"}, {-1, "c"}, {1, "d"}})
        list.Insert(index, item);
    list.RemoveAt(-1);
    list.RemoveAt(4);
    EXPECT_THAT(list.ToArray(), Optional(ElementsAre("b", "d", "a", "c")));

    EXPECT_TRUE(list.Remove("d"));
    EXPECT_FALSE(list.Remove("d"));
    // Removing "d" moved the rest down and emptied the slot left over. Index 3 is past the items
    // but within the buffer, so only 32 throws.
    EXPECT_EQ(list[3], "");
    EXPECT_THROW(list[32], IndexOutOfRangeException);

    std::string walked;
    for (auto walk = list.GetEnumerator(); walk.MoveNext();) {
        walked += walk.Current();
        // Each pop shortens the list under the walk, which ends after "a" and never reaches "c".
        list.Pop();
    }
    EXPECT_EQ(walked, "ba");
}

TEST(GrowableList, DoublesTrimsAndSortsStably) {
    GrowableList<int> list;
    // 17 and 33 share no factor, so this adds each of 0 to 32 once, in mixed order. The 33rd item
    // no longer fits into 32 slots and doubles the buffer.
    for (int i = 0; i < 33; ++i)
        list.Add(i * 17 % 33);
    EXPECT_EQ(list.buffer.size(), 64u);
    list.Trim();
    EXPECT_EQ(list.buffer.size(), 33u);

    std::vector<int> expected = list.buffer;
    std::ranges::stable_sort(expected, {}, [](int value) { return value / 10; });
    // Compares only the tens, so numbers such as 17 and 12 are equal and must keep their order.
    list.Sort([](int a, int b) { return a / 10 - b / 10; });
    EXPECT_EQ(list.buffer, expected);

    // A cleared list still gives an array, though an empty one; a released list gives none.
    list.Clear();
    EXPECT_THAT(list.ToArray(), Optional(testing::IsEmpty()));
    list.Release();
    EXPECT_FALSE(list.ToArray());
}

}  // namespace
}  // namespace velk
