/*
 * Hands the input, less its first byte, to one of eight text conversions. Two of them have their
 * result checked; the rest only have to get through the text.
 */
#include "engine/core/json/value_texts.h"

#include "base/reflection/type_of.h"
#include "engine/core/curves/curve_holder_new.h"
#include "engine/core/json/json_util.h"
#include "engine/core/util/math_util.h"
#include "fuzz/support/target.h"

using namespace velk;
using namespace velk::ZoEngine::Implement;

// The first byte picks the reader.
VELK_FUZZ_TARGET(input) {
    if (input.empty())
        return;
    const std::string_view text = AsText(input.subspan(1));
    switch (input[0] % 8) {
        case 0: {
            // The raw text may be malformed, so the comparison starts from what was written after
            // the first read: reading and writing that again must change nothing.
            const std::string written =
                QuaternionJason::SerilizeQuaternion(QuaternionJason::DserializeQuaternion(text));
            return fuzz::Expect(QuaternionJason::SerilizeQuaternion(QuaternionJason::DserializeQuaternion(written)) ==
                                written);
        }
        case 1: JsonUtil::ConvertData(text, TypeOf<std::vector<float>>()); break;
        case 2: JsonUtil::ConvertData(text, TypeOf<std::vector<int>>()); break;
        case 3: MathUtil::ToVector3(text); break;
        case 4: MathUtil::StringToColor(text); break;
        case 5: MathUtil::LimitNumberString(text, -1, 1000); break;
        // Dividing the selector by 8 leaves a limit of 0 to 31: byte 46 picks this case and gives
        // 5.
        case 6: return fuzz::Expect(text.starts_with(MathUtil::LimitStringByByte(text, input[0] / 8)));
        default: CurveHolderNew::CoverListToAnimationDict(JsonUtil::StringToStringArray(text));
    }
}
