/*
 * Compares the index from integer keys to rows with a std::map filled alongside it. The first test
 * looks up many keys after the index has grown, the second covers repeated keys and null rows.
 */
#include "config/loader/row_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace velk::ZoEGame {
namespace {

TEST(RowIndex, FindsEveryKeptKeyThroughItsGrowthAndNoOther) {
    // Dense keys, keys a large power of two apart (which a plain mask of the low bits would pile up), and the ends.
    std::vector<int> keys{0, -1, INT_MIN, INT_MAX, INT_MIN + 1};
    for (int i = 1; i < 3000; ++i)
        keys.push_back(i);
    for (int i = 1; i < 300; ++i)
        keys.push_back(i << 20);

    RowIndex index;
    std::map<int, RowIndex::Row> expected;
    for (const int key : keys) {
        auto row = std::make_shared<int>(key);
        index[key] = row;
        expected[key] = row;
    }
    ASSERT_EQ(index.size(), expected.size());
    for (const auto& [key, row] : expected) {
        const RowIndex::Row* found = index.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, row) << key;
    }
    // Each of these lies next to or between kept keys; 3 << 19, for one, is halfway between 1 <<
    // 20 and 2 << 20.
    for (const int absent : {-2, 3000, 300 << 20, 3 << 19, INT_MAX - 1})
        EXPECT_EQ(index.Find(absent), nullptr) << absent;
}

TEST(RowIndex, AKeyIsKeptOnceAndMayHoldANullRow) {
    RowIndex index;
    EXPECT_EQ(index.Find(7), nullptr);

    // Merely naming a key inserts it with a null row. Find then returns a pointer to that null,
    // which differs from the nullptr for an absent key.
    index[7];
    ASSERT_NE(index.Find(7), nullptr);
    EXPECT_EQ(*index.Find(7), nullptr);

    const auto row = std::make_shared<int>(1);
    index[7] = row;
    // Shares its low 24 bits with 7, yet must not overwrite it.
    index[7 + (1 << 24)] = nullptr;
    EXPECT_EQ(index.size(), 2U);
    EXPECT_EQ(*index.Find(7), row);
    EXPECT_EQ(index.Find(8), nullptr);
}

}  // namespace
}  // namespace velk::ZoEGame
