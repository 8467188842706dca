/*
 * Registers the photo templates with reflection, field by field, and copies whole sets of them.
 */
#include "app/photo/photo_template_data.h"

#include "base/reflection/describe.h"

namespace velk {

using Sticker = PhotoTemplateData::Sticker;

// A new member needs a row here to be among the registered fields, while the defaulted `==` takes
// it in by itself.
VELK_REGISTER_TYPE(Sticker, "PhotoTemplateData.Sticker")
    .Field("EffectType", &Sticker::EffectType)
    .Field("EffectSn", &Sticker::EffectSn)
    .Field("PosX", &Sticker::PosX)
    .Field("PosY", &Sticker::PosY)
    .Field("Width", &Sticker::Width)
    .Field("Height", &Sticker::Height)
    .Field("Angle", &Sticker::Angle)
    .Field("FontColor", &Sticker::FontColor)
    .Field("FontSize", &Sticker::FontSize)
    .Field("Text", &Sticker::Text);

VELK_REGISTER_TYPE(PhotoTemplateData, "PhotoTemplateData")
    .Field("Data", &PhotoTemplateData::Data)
    .Field("Name", &PhotoTemplateData::Name)
    .Field("FilterSn", &PhotoTemplateData::FilterSn)
    .Field("EffectSn", &PhotoTemplateData::EffectSn)
    .Field("BorderSn", &PhotoTemplateData::BorderSn)
    .Field("Stickers", &PhotoTemplateData::Stickers);

VELK_REGISTER_TYPE(PhotoTemplateDatas, "PhotoTemplateDatas").Field("Datas", &PhotoTemplateDatas::Datas);

std::shared_ptr<PhotoTemplateDatas> PhotoTemplateDatas::Clone(const PhotoTemplateDatas* src) {
    if (!src)
        return nullptr;
    // Copying the struct copies its vectors and strings, so later edits to one side do not reach
    // the other. A source without a list gives a fresh object with an empty one, and `ValueEqual`
    // then tells the two apart.
    return src->Datas ? std::make_shared<PhotoTemplateDatas>(*src) : std::make_shared<PhotoTemplateDatas>();
}

}  // namespace velk
