/*
 * Covers two kinds of lookup: parameters by name, converted to the type asked for, and texts by
 * number, filled with arguments and wildcards. The fixtures install their rows on construction, so
 * a test starts with an open database and sees changed content only after a Reload. Wildcards also
 * depend on the name and character in the shared MainHeroMod, which must be set before the text is
 * asked for.
 */
#include "app/modules/main_hero_mod.h"
#include "config/local_utils.h"
#include "config/param_utils.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/conf_localize.h"
#include "config/tables/conf_localize_wicard.h"
#include "config/tables/conf_param.h"
#include "tests/config/config_test.h"

namespace velk::ZoEGame {
namespace {

using namespace testing;

class ConfigParams : public test::ConfigTest {
protected:
    ConfigParams() {
        content.Add<ConfParam>({{"one", "-7"},
                                {"big", "5000000000"},
                                {"real", "1.5"},
                                {"empty", ""},
                                {"null", std::nullopt},
                                {"gaps", "3,,5,"},
                                {"two", "1,2.5"},
                                {"four", "1,2,3,x"}});
        Install();
    }
};

TEST_F(ConfigParams, ConvertsValues) {
    EXPECT_EQ(ParamUtils::IntParse("one"), -7);
    EXPECT_EQ(ParamUtils::LongParse("big"), 5000000000);
    EXPECT_EQ(ParamUtils::FloatParse("real"), 1.5f);
    // An empty value, a NULL and an empty name all count as 0, without an error.
    for (const char* name : {"empty", "null", ""})
        EXPECT_EQ(ParamUtils::IntParse(name), 0) << name;
    EXPECT_EQ(ParamUtils::GetString("gaps"), "3,,5,");
    EXPECT_EQ(ParamUtils::GetString("null"), std::nullopt);
    EXPECT_EQ(ParamUtils::GetString(""), "");

    // Empty pieces become 0, including the one after the last comma: "3,,5," has four items.
    EXPECT_THAT(ParamUtils::IntArrayParse("gaps"), Pointee(ElementsAre(3, 0, 5, 0)));
    EXPECT_THAT(ParamUtils::IntListParse("one"), Pointee(ElementsAre(-7)));
    EXPECT_THAT(ParamUtils::FloatArrayParse("two"), Pointee(ElementsAre(1, 2.5f)));
    EXPECT_THAT(ParamUtils::StringArrayParse("empty"), Pointee(ElementsAre("")));
    // The results are pointers, so equality means one shared array rather than two equal ones.
    EXPECT_EQ(ParamUtils::IntArrayParse("gaps"), ParamUtils::IntArrayParse("gaps"));
    EXPECT_FALSE(ParamUtils::IntArrayParse(""));

    // A single number is not enough for a vector and gives zeros; two leave z at 0. Of four only
    // three are read, so the x does no harm here, though it makes FloatArrayParse throw.
    EXPECT_EQ(ParamUtils::Vector3Parse("one"), Vector3(0, 0, 0));
    EXPECT_EQ(ParamUtils::Vector3Parse("two"), Vector3(1, 2.5f, 0));
    EXPECT_EQ(ParamUtils::Vector3Parse("four"), Vector3(1, 2, 3));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(ConfigParams, ABadValueThrowsEveryTime) {
    // The second attempt shows that a failed conversion leaves nothing behind that a later call
    // would return as its value.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(ParamUtils::IntParse("real"), FormatException);
        EXPECT_THROW(ParamUtils::IntParse("big"), OverflowException);
        EXPECT_THROW(ParamUtils::FloatArrayParse("four"), FormatException);
        EXPECT_THROW(ParamUtils::Vector3Parse("gaps"), FormatException);
        EXPECT_THROW(ParamUtils::StringArrayParse("null"), NullReferenceException);
    }
}

TEST_F(ConfigParams, AMissingOneKeepsItsDefaultUntilTheReload) {
    // In the first round all three calls report the missing name. In the second, two answer from
    // what they kept and one reports again.
    for (const std::size_t reports : {3u, 1u}) {
        EXPECT_EQ(ParamUtils::IntParse("new"), 0);
        EXPECT_FALSE(ParamUtils::IntArrayParse("new"));
        EXPECT_EQ(ParamUtils::GetString("new"), "");
        EXPECT_EQ(TakeErrors(), std::vector<std::string>(reports, "can not find ConfParam, new"));
    }
    content.Add<ConfParam>({{"new", "4"}});
    Reload();
    EXPECT_EQ(ParamUtils::IntParse("new"), 4);
}

class ConfigTexts : public test::ConfigTest {
protected:
    static constexpr int MAN = 1, WOMAN = 2, CLASSLESS = 3;

    ConfigTexts() {
        content.Add<ConfLocalize>({{0, "unseen"},
                                   {1, "{0} and {1,4:D2} {{}}"},
                                   {2, "{0} {1} {2} {0:F2}", {0.1f, 100, 1.23456789f}},
                                   {3, "{1}", {5}},
                                   {4, "{0}/{5}"},
                                   {154910, "Mon"},
                                   {154915, "Sat"},
                                   {154916, "Sun"}});
        // The type decides what replaces [sn]: 0 the hero's name, 1 the man or woman text by sex,
        // 2 an occupation text by class. Type 9 is none of these, and row 5 has no texts.
        content.Add<ConfLocalizeWicard>({{.sn = 1, .type = 0},
                                         {.sn = 2, .type = 1, .man = "sir", .woman = "madam"},
                                         {.sn = 3, .type = 2, .occupation1 = "monk", .occupation5 = "bard"},
                                         {.sn = 4, .type = 9},
                                         {.sn = 5, .type = 1}});
        // The class number selects one of the five occupation texts, so class 6 has none.
        content.Add<ConfCharacter>({{.sn = MAN, .classSN = 1, .sex = 1},
                                    {.sn = WOMAN, .classSN = 5, .sex = 0},
                                    {.sn = CLASSLESS, .classSN = 6}});
        Install();
    }

    static std::string Replaced(std::string text, int character, const char* name = "Li") {
        // MainHeroMod is shared, so both fields are set each time; otherwise the values of the
        // previous call would carry over.
        MainHeroMod::Inst().Name = name;
        MainHeroMod::Inst().CharacterSn = character;
        LocalUtils::WildcardReplace(text);
        return text;
    }
};

TEST_F(ConfigTexts, FillsPlaceholders) {
    // Number 0 means no text, even though a row 0 exists.
    EXPECT_EQ(LocalUtils::GetString(0), "");
    EXPECT_EQ(LocalUtils::GetString(-123), "-123");
    EXPECT_EQ(LocalUtils::GetString(1), "{0} and {1,4:D2} {{}}");
    EXPECT_EQ(LocalUtils::GetString(1, {"tea", 7}), "tea and   07 {}");
    // The row's own arguments win over those passed in. The float keeps seven digits, 1.234568,
    // and F2 turns 0.1 into 0.10.
    EXPECT_EQ(LocalUtils::GetString(2, {"ignored"}), "0.1 100 1.234568 0.10");
    EXPECT_EQ(LocalUtils::GetString(4, std::vector<float>{1.5f, 2, 3, 4, 5, 6}), "1.5/6");
    // Seven zeros leave the text unfilled, although the list is long enough for {5}.
    EXPECT_EQ(LocalUtils::GetString(4, std::vector<float>(7)), "{0}/{5}");
    EXPECT_EQ(LocalUtils::GetWildCastString("{0}!", {true}), "True!");
    EXPECT_THROW(LocalUtils::GetString(1, {"too few"}), FormatException);
    EXPECT_THAT(log.errors, IsEmpty());

    // The row has one argument and its text asks for a second. That is logged and the raw text
    // returned, whereas too few arguments from the caller throw.
    EXPECT_EQ(LocalUtils::GetString(3), "{1}");
    EXPECT_THAT(log.errors, ElementsAre("多语言格式参数不对,sn = 3"));
}

TEST_F(ConfigTexts, ReplacesWildcards) {
    // [4] has a type without a text and simply vanishes.
    EXPECT_EQ(Replaced("[2] [1] the [3][4], [1]", MAN), "sir Li the monk, Li");
    EXPECT_EQ(Replaced("[2] [03]", WOMAN), "madam bard");
    EXPECT_EQ(Replaced("[] [x] [[1]] [1", MAN), "[] [x] [Li] [1");
    // An empty name and a missing text leave their marks standing.
    EXPECT_EQ(Replaced("[1] [5] [2]", MAN, ""), "[1] [5] sir");
    // A replacement is not searched for wildcards again.
    EXPECT_EQ(Replaced("[1]", MAN, "[2]"), "[2]");
    EXPECT_EQ(Replaced("[1] [99] [2]", MAN), "Li [99] [2]");
    EXPECT_EQ(Replaced("[1]", 0), "[1]");
    EXPECT_THROW(Replaced("[3]", CLASSLESS), IndexOutOfRangeException);
    EXPECT_THROW(Replaced("[2147483648]", MAN), OverflowException);
}

TEST_F(ConfigTexts, OnlyHighIdsHaveWildcards) {
    content.Add<ConfLocalize>({{99999999, "[2]"}, {100000000, "[2]"}});
    MainHeroMod::Inst().CharacterSn = MAN;
    Reload();
    EXPECT_EQ(LocalUtils::GetString(99999999), "[2]");
    // Wildcards are replaced from number 100000000 on, and only by GetString; GetLocalString
    // returns the text as stored.
    EXPECT_EQ(LocalUtils::GetString(100000000), "sir");
    EXPECT_EQ(LocalUtils::GetLocalString(100000000), "[2]");
    // Arguments are filled in first: "[{0}]" becomes "[2]", which is then a wildcard.
    EXPECT_EQ(LocalUtils::GetWildCastString("[{0}]", {2}), "sir");
}

TEST_F(ConfigTexts, NamesWeekdaysAndKeepsWordsTogether) {
    // Days 1 to 6 start at text 154910, so 6 is 154915. Both 0 and 7 are Sunday, and other numbers
    // give an empty name.
    for (const auto& [week, name] : {std::pair{-1, ""}, {0, "Sun"}, {1, "Mon"}, {6, "Sat"}, {7, "Sun"}, {8, ""}})
        EXPECT_EQ(LocalUtils::GetWeekString(week), name) << week;
    EXPECT_EQ(LocalUtils::ReplaceSpace("x y z"), "x\xC2\xA0y\xC2\xA0z");
}

}  // namespace
}  // namespace velk::ZoEGame
