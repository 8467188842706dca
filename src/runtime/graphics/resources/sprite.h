#pragma once

#include "base/containers/ordered_map.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

/// A rectangle of a texture.
class Sprite final : public Asset {
public:
    /// The whole of `source`, under its name.
    explicit Sprite(const Ref<Texture>& source);
    Sprite(Ref<Texture> source, Rect area) : texture(std::move(source)), rect(area) {}

    /// `rect` in texture coordinates.
    Rect UvRect() const;

    Ref<Texture> texture;
    /// In pixels.
    Rect rect;
    /// The edges that keep their size when it is stretched: left, bottom, right and top, in pixels.
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

/// Named sprites that share a texture.
class SpriteAtlas final : public Asset {
public:
    struct Entry {
        Rect rect;
        Vector4 border;
    };

    /// A new sprite each time; empty when there is none of that name.
    Ref<Sprite> GetSprite(std::string_view name) const;

    Ref<Texture> texture;
    OrderedMap<std::string, Entry> sprites;
};

}  // namespace velk
