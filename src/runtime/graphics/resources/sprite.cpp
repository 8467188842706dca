/*
 * Turns pixel rectangles of a texture into sprites and texture coordinates, and registers the
 * sprite types for reflection.
 */
#include "runtime/graphics/resources/sprite.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Sprite, "Sprite").Base<Asset>();
VELK_REGISTER_TYPE(SpriteAtlas::Entry, "SpriteAtlas.Entry")
    .Field("rect", &SpriteAtlas::Entry::rect)
    .Field("border", &SpriteAtlas::Entry::border);
VELK_REGISTER_TYPE(SpriteAtlas, "SpriteAtlas")
    .Base<Asset>()
    .Field("texture", &SpriteAtlas::texture)
    .Field("sprites", &SpriteAtlas::sprites);

// `source` must not be empty: its size is read before the sprite is built.
Sprite::Sprite(const Ref<Texture>& source)
    : Sprite(source, {0, 0, static_cast<float>(source->Width()), static_cast<float>(source->Height())}) {
    SetName(source->Name());
}

Rect Sprite::UvRect() const {
    if (!texture)
        return {0, 0, 1, 1};
    const auto width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    // A rect at x 64, 32 wide, in a 256-pixel texture gives x 0.25 and width 0.125.
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const Entry* entry = sprites.TryGet(name);
    if (!entry)
        return {};
    const Ref<Sprite> sprite = MakeRef<Sprite>(texture, entry->rect);
    // Entries hold no pivot or pixels per unit, so those keep their defaults.
    sprite->border = entry->border;
    sprite->SetName(std::string(name));
    return sprite;
}

}  // namespace velk
