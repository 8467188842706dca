#include "runtime/assets/asset.h"

#include "base/reflection/describe.h"
#include "base/text/strings.h"
#include "runtime/assets/font_asset.h"
#include "runtime/assets/text_asset.h"

namespace velk {

VELK_REGISTER_TYPE(Asset, "Asset").Base<Object>();
VELK_REGISTER_TYPE(TextAsset, "TextAsset").Base<Asset>();
VELK_REGISTER_TYPE(FontAsset, "FontAsset").Base<Asset>();

std::string TextAsset::Text() const {
    return std::string(WithoutByteOrderMark(AsText(m_content)));
}

}  // namespace velk
