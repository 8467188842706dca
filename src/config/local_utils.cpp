/*
 * Makes display texts from numbered patterns. GetLocalString fetches a pattern and fills its
 * placeholders; GetString then also runs WildcardReplace for numbers from FIRST_WILDCARD_TEXT up,
 * which swaps bracketed numbers for words that depend on the hero's name, sex or class.
 * GetWildCastString takes the same two steps for a pattern passed in directly. Filling comes
 * first, so a token inside a filled-in value is replaced too.
 */
#include "config/local_utils.h"

#include <fmt/core.h>

#include "app/modules/main_hero_mod.h"
#include "app/support/d.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "config/tables/actors/conf_character.h"
#include "config/tables/conf_localize.h"
#include "config/tables/conf_localize_wicard.h"

namespace velk::ZoEGame {
namespace {

constexpr int FIRST_WILDCARD_TEXT = 100000000;
constexpr int MONDAY_TEXT = 154910;
constexpr std::size_t MAX_FLOAT_ARGUMENTS = 6;
constexpr int MALE = 1;

// The values 0, 1 and 2 are compared with the `type` column, so the order must match the table's
// data.
enum WildcardType { HERO_NAME, BY_SEX, BY_CLASS };

/// Numbers stay numbers, so that a placeholder's style applies to them.
template <class Number, class... Others>
FormatArg NumberOrText(const Value& value) {
    if (const Number* number = value.Peek<Number>())
        return *number;
    if constexpr (sizeof...(Others) > 0)
        return NumberOrText<Others...>(value);
    else
        return value;
}

FormatArg ArgumentOf(const Value& value) {
    // Going through seven significant digits drops the noise of widening: 0.1f would become
    // 0.10000000149 as a double, but gives 0.1 this way.
    if (const float* number = value.Peek<float>())
        return Parse<double>(fmt::format("{:.7g}", *number));
    // Peek is tried for one type after another. `long long` is listed too because on some
    // platforms it is a different type from `std::int64_t`.
    return NumberOrText<std::int32_t, std::int64_t, double, std::uint32_t, std::uint64_t, std::int16_t, std::uint16_t,
                        std::int8_t, std::uint8_t, long long>(value);
}

/// Without values the pattern stays as it is, braces included.
std::string Fill(std::string_view pattern, const std::vector<Value>& values) {
    if (values.empty())
        return std::string(pattern);
    std::vector<FormatArg> arguments;
    for (const Value& value : values)
        arguments.push_back(ArgumentOf(value));
    return FormatList(pattern, arguments);
}

std::vector<Value> Boxed(std::span<const float> numbers) {
    return std::vector<Value>(numbers.begin(), numbers.end());
}

/// Each with its brackets, left to right.
std::vector<std::string> TokensOf(std::string_view text) {
    std::vector<std::string> tokens;
    // The search resumes right after the opening bracket, so a stray one doesn't hide a token:
    // "[12] [x] [[7]" gives "[12]" and "[7]".
    for (std::size_t open = text.find('['); open != text.npos; open = text.find('[', open + 1)) {
        const std::size_t close = text.find_first_not_of("0123456789", open + 1);
        if (close != text.npos && close > open + 1 && text[close] == ']')
            tokens.emplace_back(text.substr(open, close - open + 1));
    }
    return tokens;
}

/// None leaves the token where it is.
ConfigText ReplacementOf(const ConfLocalizeWicard& wildcard, const std::string& heroName,
                         const ConfCharacter& character) {
    const std::array byClass{&wildcard.occupation1, &wildcard.occupation2, &wildcard.occupation3, &wildcard.occupation4,
                             &wildcard.occupation5};
    switch (wildcard.type) {
        case HERO_NAME: return heroName.empty() ? ConfigText() : heroName;
        case BY_SEX: return character.sex == MALE ? wildcard.man : wildcard.woman;
        // Classes count from 1, so class 1 takes `occupation1` at index 0. `1LL` makes the
        // subtraction 64-bit, so it can't overflow an int.
        case BY_CLASS: return *At(byClass, character.classSN - 1LL);
        // An empty text is still a replacement, so a token of another type is removed from the
        // text.
        default: return "";
    }
}

}  // namespace

std::string LocalUtils::GetLocalString(int sn, const std::vector<Value>& values) {
    if (sn == 0)
        return "";
    const ConfLocalize::Ptr row = ConfLocalize::Get(sn);
    // A number without a row is shown as itself: 42 gives "42".
    if (!row)
        return ToText(sn);

    const std::string text = row->str.value_or("");
    // Numbers in the row's own `replace` column take precedence, and the caller's values are then
    // ignored.
    if (row->replace.empty())
        return Fill(text, values);
    // Only the row's own numbers are covered here; a FormatException caused by the caller's values
    // goes on to the caller.
    try {
        return Fill(text, Boxed(row->replace));
    } catch (const FormatException&) {
        D::error("多语言格式参数不对,sn = " + ToText(sn));
        return text;
    }
}

std::string LocalUtils::GetString(int sn, const std::vector<Value>& values) {
    std::string text = GetLocalString(sn, values);
    if (sn >= FIRST_WILDCARD_TEXT)
        WildcardReplace(text);
    return text;
}

std::string LocalUtils::GetString(int data, std::span<const float> arrValue) {
    // With seven or more numbers none is used, and the pattern keeps its braces unless its row
    // brings its own numbers.
    return arrValue.size() > MAX_FLOAT_ARGUMENTS ? GetString(data) : GetString(data, Boxed(arrValue));
}

std::string LocalUtils::GetWildCastString(std::string_view originString, const std::vector<Value>& values) {
    std::string text = Fill(originString, values);
    WildcardReplace(text);
    return text;
}

void LocalUtils::WildcardReplace(std::string& originString) {
    const MainHeroMod& hero = MainHeroMod::Inst();
    // The tokens are collected before the text changes, so one that only a replacement brings in
    // isn't looked up.
    for (const std::string& token : TokensOf(originString)) {
        const auto wildcard = ConfLocalizeWicard::Get(Parse<int>(Trim(token, "[]")));
        const auto character = wildcard ? ConfCharacter::Get(hero.CharacterSn) : nullptr;
        // A token without a wildcard row, or a hero without a character row, ends the pass, and
        // the tokens after it stay in the text.
        if (!character)
            return;
        if (const ConfigText replacement = ReplacementOf(*wildcard, hero.Name, *character))
            originString = ReplaceAll(originString, token, *replacement);
    }
}

std::string LocalUtils::GetWeekString(int week) {
    if (week < 0 || week > 7)
        return "";
    // The seven day names have consecutive numbers from Monday on, and both 0 and 7 mean Sunday: 1
    // gives 154910, while 0 and 7 give 154916.
    return GetString(MONDAY_TEXT + (week == 0 ? 7 : week) - 1);
}

// Text can't wrap at a no-break space, so the words stay on one line.
std::string LocalUtils::ReplaceSpace(std::string_view strText) {
    return ReplaceAll(strText, " ", NoBreakingSpace);
}

}  // namespace velk::ZoEGame
