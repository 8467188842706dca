#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk {

/// A saved way to decorate photos. A copy is deep. Having no list of stickers differs from having an empty one.
struct PhotoTemplateData {
    struct Sticker {
        int EffectType = 0;
        int EffectSn = 0;
        int PosX = 0;
        int PosY = 0;
        int Width = 0;
        int Height = 0;
        float Angle = 0;
        float FontColor = 0;
        int FontSize = 0;
        std::string Text;

        bool operator==(const Sticker&) const = default;
        bool ValueEqual(const Sticker* src) const { return src && *this == *src; }
    };

    std::string Data;
    std::string Name;
    int FilterSn = 0;
    int EffectSn = 0;
    int BorderSn = 0;
    std::optional<std::vector<Sticker>> Stickers{std::in_place};

    bool operator==(const PhotoTemplateData&) const = default;
    bool ValueEqual(const PhotoTemplateData* src) const { return src && *this == *src; }
};

struct PhotoTemplateDatas {
    std::optional<std::vector<PhotoTemplateData>> Datas{std::in_place};

    bool ValueEqual(const PhotoTemplateDatas* other) const { return other && Datas == other->Datas; }
    /// Two nulls are equal.
    static bool ValueEqual(const PhotoTemplateDatas* a, const PhotoTemplateDatas* b) {
        return a ? a->ValueEqual(b) : !b;
    }
    /// Null for null. The copy always has a list.
    static std::shared_ptr<PhotoTemplateDatas> Clone(const PhotoTemplateDatas* src);
};

}  // namespace velk
