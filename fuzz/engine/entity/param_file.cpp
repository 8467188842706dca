#include "base/errors.h"
#include "engine/entity/components/zoe_entity_template_ac.h"
#include "fuzz/support/target.h"

// A model's animator parameter file, as its bundle brings it: it reads or it is refused with a defined error.
VELK_FUZZ_TARGET(input) {
    using namespace velk::ZoEngine::Implement;
    try {
        // An entry that counts as empty never carries triggers.
        const ACDynamicParamInfos infos =
            ACDynamicParamInfos::Parse({reinterpret_cast<const char*>(input.data()), input.size()});
        for (const ACParamInfo& info : infos.ParamsInfo)
            if (info.IsEmpty() && !info.TriggerName.empty())
                __builtin_trap();
    } catch (const velk::Exception&) {
    }
}
