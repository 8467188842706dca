/*
 * Masks the input with a small word list and checks the result against the search, then checks the
 * text prepared for a moderation request.
 */
#include "base/text/utf.h"
#include "features/moderation/bad_word_searcher.h"
#include "features/moderation/moderation_records.h"
#include "features/moderation/search_word_creator.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    static const auto words = MakeWordAsset(CompileWordList("abcd\nbcx\ncy\n剑侠\n😡\na\uFFFD\n"));
    ZoEGame::BadWordSearcher searcher;
    searcher.Attach(words);

    const std::string text(AsText(input));
    const std::string masked = searcher.Replace(text, u'*');
    // Lengths are compared in UTF-16 units: a masked 😡 takes two stars, not one.
    fuzz::Expect(Utf16Length(masked) == Utf16Length(text) && !searcher.ContainsAny(masked));
    fuzz::Expect(searcher.FindAll(text).empty() == (masked == ToValidUtf8(text)));

    GreenTextAskArgs ask;
    ask.SetData({.content = text});
    fuzz::Expect(ask.content.find('>', ask.content.find('<')) == std::string::npos);
}

}  // namespace velk
