/*
 * Turns boxed make-up records into controller values and writes them to matching materials within
 * the start itself. SetParams checks the item count for the requested part, SetParamsByMakeupPart
 * unpacks the records and fills the make-up or hair controller, and ApplyTo sends the values to
 * the material types that the part concerns. The controllers are members, so values set by one
 * start are still held at the next one and are applied along with the new ones.
 */
#include "render/actor/render_effects/makeup_effect.h"

#include "base/reflection/describe.h"
#include "render/actor/render_effects/render_effect_controller.h"

namespace velk::ZoEngine {
namespace {

using Layers = CharMakeUpCtrl::MakeUpType;

// Takes one record out of the data and turns an empty pointer into an exception, so callers can
// use the result without a test. The index must lie inside the data, which the count check in
// SetParams ensures.
template <class Record>
std::shared_ptr<Record> RecordAt(std::span<const Value> data, std::size_t index) {
    auto record = data[index].As<std::shared_ptr<Record>>();
    if (!record)
        ThrowNullReference("A make-up record");
    return record;
}

// Counts the part at index 0 too: the tattoo needs the part, a layer and a transform, which makes
// 3. Keep this in step with the highest index that each case of SetParamsByMakeupPart reads.
std::size_t ItemsNeeded(MakeupEffect::EMakeupPart part) {
    using Part = MakeupEffect::EMakeupPart;
    return part == Part::None ? 8 : part == Part::FaceTattoo ? 3 : 2;
}

}  // namespace

VELK_REGISTER_TYPE(MakeupEffect::MakeUpDataBase, "ZoEngine.MakeupEffect.MakeUpDataBase");
VELK_REGISTER_TYPE(MakeupEffect::MakeUpData, "ZoEngine.MakeupEffect.MakeUpData").Base<MakeupEffect::MakeUpDataBase>();
VELK_REGISTER_TYPE(MakeupEffect::EyeData, "ZoEngine.MakeupEffect.EyeData").Base<MakeupEffect::MakeUpData>();
VELK_REGISTER_TYPE(MakeupEffect::MakeUpDataTransform, "ZoEngine.MakeupEffect.MakeUpDataTransform")
    .Base<MakeupEffect::MakeUpDataBase>();
VELK_REGISTER_TYPE(MakeupEffect::SparkleData, "ZoEngine.MakeupEffect.SparkleData");
VELK_REGISTER_TYPE(MakeupEffect::HairData, "ZoEngine.MakeupEffect.HairData");

MakeupEffect::MakeupEffect(const Ref<RenderEffectController>& controller)
    : RenderBaseEffect(ERenderEffect::MakeupEffect), m_Controller(controller) {}

void MakeupEffect::SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) {
    if (!materials || materials->empty() || data.empty())
        return Reject(finished);
    // The part decides how many items must follow, so it is read ahead of the length check; the
    // empty test above makes that read possible.
    const auto part = data[0].As<EMakeupPart>();
    if (data.size() < ItemsNeeded(part))
        return Reject(finished);
    // The base class gets no materials, because the set is used right here through the argument
    // and nothing is left for later updates.
    RenderBaseEffect::SetParams(finished, nullptr, {});
    SetParamsByMakeupPart(part, *materials, data);
}

// Each case reads all of its records before the first setter, so an exception from a record leaves
// the controllers as they were.
void MakeupEffect::SetParamsByMakeupPart(EMakeupPart part, const MaterialSet& materials, std::span<const Value> data) {
    CharMakeUpCtrl& makeUp = m_CharMakeUpCtrl;
    switch (part) {
        // Eye data is applied to face materials as well as to eye materials.
        case EMakeupPart::Eye: {
            const auto eye = RecordAt<EyeData>(data, 1);
            makeUp.SetEyeData(eye->tex, eye->color, eye->smoothnessAdjust, eye->texSize, eye->centerPos,
                              eye->centerPosInEye);
            return ApplyTo(materials, true, true, false);
        }
        case EMakeupPart::FaceTattoo: {
            const auto layer = RecordAt<MakeUpData>(data, 1);
            const auto placing = RecordAt<MakeUpDataTransform>(data, 2);
            // Size and centre are left out here because the transform below supplies the placing.
            // The record's own makeUpType picks the layer while the transform goes to FaceTattoo,
            // so the record must carry that type for both to meet on one layer.
            makeUp.SetMakeUpData(layer->makeUpType, layer->tex, layer->color, layer->smoothnessAdjust);
            makeUp.SetMakeUpTextureUVTransform(
                Layers::FaceTattoo, placing->enableRotate, placing->texSize, placing->centerPosLimit, placing->scaleMin,
                {placing->posXPercent, placing->posYPercent}, placing->rotatePercent, placing->scalePercent);
            return ApplyTo(materials, true, false, false);
        }
        case EMakeupPart::Sparkle: {
            const auto sparkle = RecordAt<SparkleData>(data, 1);
            // The three channel values travel as one 4-vector whose last component is 0.
            makeUp.SetSparkleData(sparkle->mask, sparkle->tex, sparkle->tilling,
                                  {sparkle->channelR, sparkle->channelG, sparkle->channelB, 0}, sparkle->color,
                                  sparkle->smoothness, sparkle->faceTattoo);
            return ApplyTo(materials, true, false, false);
        }
        // Hair has its own controller, so face and eye materials are left alone.
        case EMakeupPart::Hair: {
            const auto hair = RecordAt<HairData>(data, 1);
            m_CharHairCtrl.SetData(hair->color1, hair->color2, hair->smoothness, hair->colorGradientCenter,
                                   hair->colorGradientRange);
            return ApplyTo(materials, false, false, true);
        }
        // Here None means the whole set. After the part come the face and eye texture sizes, the
        // eye record, the list of layers, the tattoo transform, the sparkle record and the hair
        // record, at indices 1 to 7.
        case EMakeupPart::None: {
            // Every record is read before anything changes, so that one of the wrong class leaves the make-up whole.
            const auto faceSize = data[1].As<Vector2>();
            const auto eyeSize = data[2].As<Vector2>();
            const auto eye = RecordAt<EyeData>(data, 3);
            const auto layers = data[4].As<std::vector<std::shared_ptr<MakeUpData>>>();
            const auto tattoo = RecordAt<MakeUpDataTransform>(data, 5);
            const auto sparkle = RecordAt<SparkleData>(data, 6);
            const auto hair = RecordAt<HairData>(data, 7);
            // RecordAt does not look inside the list, so its entries are tested here, before the
            // first setter runs. An empty list passes and sets no layers.
            if (std::ranges::find(layers, nullptr) != layers.end())
                ThrowNullReference("A make-up record");

            makeUp.SetFaceTexSize(faceSize);
            makeUp.SetEyeTexSize(eyeSize);
            makeUp.SetEyeData(eye->tex, eye->color, eye->smoothnessAdjust, eye->texSize, eye->centerPos,
                              eye->centerPosInEye);
            for (const std::shared_ptr<MakeUpData>& layer : layers)
                makeUp.SetMakeUpData(layer->makeUpType, layer->tex, layer->color, layer->smoothnessAdjust,
                                     layer->texSize, layer->centerPos);
            // Follows the loop, since the list may hold a FaceTattoo layer with a size and centre
            // of its own.
            makeUp.SetMakeUpTextureUVTransform(
                Layers::FaceTattoo, tattoo->enableRotate, tattoo->texSize, tattoo->centerPosLimit, tattoo->scaleMin,
                {tattoo->posXPercent, tattoo->posYPercent}, tattoo->rotatePercent, tattoo->scalePercent);
            makeUp.SetSparkleData(sparkle->mask, sparkle->tex, sparkle->tilling,
                                  {sparkle->channelR, sparkle->channelG, sparkle->channelB, 0}, sparkle->color,
                                  sparkle->smoothness, sparkle->faceTattoo);
            m_CharHairCtrl.SetData(hair->color1, hair->color2, hair->smoothness, hair->colorGradientCenter,
                                   hair->colorGradientRange);
            return ApplyTo(materials, true, true, true);
        }
        // Takes the single face layers from Eyebrow to Blush, and also any number outside the
        // enum. The layer written is the one named by the record's makeUpType, not by the part.
        default: {
            const auto layer = RecordAt<MakeUpData>(data, 1);
            makeUp.SetMakeUpData(layer->makeUpType, layer->tex, layer->color, layer->smoothnessAdjust, layer->texSize,
                                 layer->centerPos);
            return ApplyTo(materials, true, false, false);
        }
    }
}

// The flags limit which material types are touched: a Hair start passes false, false, true, so a
// face material in the same set is skipped. Types other than these three are passed over.
void MakeupEffect::ApplyTo(const MaterialSet& materials, bool face, bool eye, bool hair) const {
    for (const Ref<Material>& material : materials) {
        switch (CharMaterialUtil::DetectMaterialType(material)) {
            case CharMaterialType::Face:
                if (face)
                    m_CharMakeUpCtrl.ApplyFaceParams(material);
                break;
            case CharMaterialType::Eye:
                if (eye)
                    m_CharMakeUpCtrl.ApplyEyeParams(material);
                break;
            case CharMaterialType::Hair:
                if (hair)
                    m_CharHairCtrl.ApplyParams(material);
                break;
            default: break;
        }
    }
}

}  // namespace velk::ZoEngine
