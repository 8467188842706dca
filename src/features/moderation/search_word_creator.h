#pragma once

#include <span>

#include "features/moderation/bad_word_asset_object.h"

namespace velk {

/// One compiled table: a `BadWordAssetObject::Data`, field by field.
struct SearchWordData {
    std::vector<std::string> _keywords;
    std::vector<std::vector<int>> _guides;
    std::vector<int> _key;
    std::vector<int> _next;
    std::vector<int> _check;
    std::vector<int> _dict;
};

/// Makes a table of every 10,000 lines. The same text always gives the same tables.
std::vector<SearchWordData> CompileWordList(std::string_view text);
Ref<BadWordAssetObject> MakeWordAsset(std::span<const SearchWordData> tables);

/// Compiles the word list, one word a line, that its subclass `T` supplies. For authoring tools; the game only
/// searches.
template <class T>
class SearchWordCreator {
public:
    virtual ~SearchWordCreator() = default;

    virtual std::string SetContent() = 0;
    void Run() { SearchDatas = CompileWordList(SetContent()); }

    std::vector<SearchWordData> SearchDatas;
};

struct SearchWordCreatorImpl {
    /// The chat words, below the working folder.
    struct BadWord final : SearchWordCreator<BadWord> {
        std::string SetContent() override;
    };

    /// The auction house's words, in the data folder.
    struct AuctionWord final : SearchWordCreator<AuctionWord> {
        std::string SetContent() override;
    };
};

}  // namespace velk
