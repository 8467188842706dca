#pragma once

#include "render/actor/character/char_material_util.h"

namespace velk {

/// The two hair colours, the gradient between them and the hair smoothness, each written only when its flag is set.
class CharHairCtrl : public CharMaterialUtil {
public:
    enum class EProp { Color1 = 1, Color2 = 2, Gradient = 4, Smooth = 8, All = 15 };

    struct HairData {
        EProp propFlags{};
        Color color1 = Color::White();
        Color color2 = Color::White();
        float center = 1;
        float range = 0.5f;
        /// (multiply, add).
        Vector2 colorGradient{2, -2};
        float smoothness = 0;

        /// Keeps the flags.
        void Reset();
        /// `range` into 0.1..1 and `center` into 0..1; the gradient runs over `range` around `center`.
        void CalculateAndSetColorGradient(float center, float range);
        /// Any of the given bits.
        bool CheckFlag(EProp flags) const { return (static_cast<int>(propFlags) & static_cast<int>(flags)) != 0; }
    };

    explicit CharHairCtrl(EProp propFlags);

    /// Also works the gradient out again from the stored centre and range.
    void GetData(Color& color1, Color& color2, float& smoothness, float& center, float& range);
    void SetData(Color color1, Color color2, float smoothness, float center, float range);

    void ApplyParams(const Ref<Material>& material) const;
    void ApplyParams(PropertyBlock& block) const;

private:
    HairData m_HairData;
};

constexpr CharHairCtrl::EProp operator|(CharHairCtrl::EProp a, CharHairCtrl::EProp b) {
    return static_cast<CharHairCtrl::EProp>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace velk
