#pragma once

#include <array>

#include "render/actor/character/char_material_util.h"

namespace velk {

/// Colour and smoothness of the four colour regions of a character material, and its transmission colour.
class CharRegionMaterialCtrl : public CharMaterialUtil {
public:
    enum class Index { Mtr1 = 1, Mtr2 = 2, Mtr3 = 3, Mtr4 = 4, Skin = 1, Cloth = 3, Silk = 3, Fur = 3 };

    struct MaterialData {
        struct Data {
            Color color = Color::White();
            float smooth = 0;

            void Set(Color color, float smooth);
            void Get(Color& color, float& smooth) const;
            /// (r, g, b, smoothness).
            Vector4 GetVector() const { return {color.r, color.g, color.b, smooth}; }
        };

        Data mtr1, mtr2, mtr3, mtr4;
        Color transmission = Color::Black();

        /// All zeros for an index outside 1..4.
        Data Get(Index index) const;
        /// Nothing for an index outside 1..4.
        void Set(Index index, const Data& data);
        void Reset() { *this = MaterialData(); }
        /// One region, 1 to 4; nothing for another.
        void ApplyParams(const Ref<Material>& material, Index index) const;
        void ApplyParams(PropertyBlock& block, Index index) const;

    private:
        Data* Find(Index index);
    };

    /// Index = region - 1.
    static inline const std::array<PropertyId, 4> PropID_MtrColors{PropID_MtrColor1, PropID_MtrColor2, PropID_MtrColor3,
                                                                   PropID_MtrColor4};
    static inline const std::array<PropertyId, 4> PropID_MtrSmooths{PropID_MtrSmooth1, PropID_MtrSmooth2,
                                                                    PropID_MtrSmooth3, PropID_MtrSmooth4};
    static inline const std::array<PropertyId, 4> PropID_MtrColorSmooths{
        PropID_MtrColorSmooth1, PropID_MtrColorSmooth2, PropID_MtrColorSmooth3, PropID_MtrColorSmooth4};

    void GetData(Color& color1, float& smoothness1, Color& color2, float& smoothness2, Color& color3,
                 float& smoothness3, Color& color4, float& smoothness4, Color& transmission) const;
    void GetData(Index index, Color& color, float& smoothness) const;
    Color GetTransmissionColor() const { return m_MaterialData.transmission; }
    void SetData(Index index, Color color, float smoothness);
    void SetData(Color color1, float smoothness1, Color color2, float smoothness2, Color color3, float smoothness3,
                 Color color4, float smoothness4);
    void SetData(Color color1, float smoothness1, Color color2, float smoothness2, Color color3, float smoothness3,
                 Color color4, float smoothness4, Color transmission);
    void SetTransmissionColor(Color color) { m_MaterialData.transmission = color; }

    /// Every region's colour, smoothness and both together, and the transmission colour where the shader has one.
    void ApplyParams(const Ref<Material>& material) const;
    void ApplyParams(Material& material) const;
    /// The combined colour-smoothness of every region, and the transmission colour.
    void ApplyParams(PropertyBlock& block) const;

private:
    MaterialData m_MaterialData;
};

}  // namespace velk
