/*
 * Loads acts whose members get values of arbitrary types, then plays, updates, stops and destroys
 * them. A reader peels bytes off the front of the input, and those bytes pick a class name, up to
 * three member names and the value for each. The choices go to LoadAct on a single act until the
 * input runs out, so what one load leaves behind is still there for the next. Playing begins only
 * after the last load.
 */
#include <array>
#include <cstring>

#include "engine/act/zoe_entity_act.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/zoe_root.h"
#include "fuzz/support/target.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr std::array<const char*, 9> CLASSES{"ZoEngine.Implement.ZoEActSound",
                                             "ZoEngine.Implement.ZoEActEvent",
                                             "ZoEngine.Implement.ZoEActAnimator",
                                             "ZoEngine.Implement.ZoEActActorScale",
                                             "ZoEngine.Implement.ZoEActActorVisible",
                                             "ZoEngine.Implement.ZoEActPauseEffect",
                                             "ZoEngine.Implement.ZoEActSelector",
                                             "ZoEngine.Implement.ZoEActComponent",
                                             "ZoEngine.ActType"};
constexpr std::array<const char*, 12> MEMBERS{"TriggerTime", "LocalLifeTime", "EditorOnly", "SoundSN",
                                              "EventName",   "DestoryRun",    "Scale",      "AvatarType",
                                              "TimeScale",   "MaxTime",       "Visible",    "m_ActSelectorData"};

/// Takes bytes off the front of the input.
struct Reader {
    ByteView rest;

    std::uint8_t Byte() {
        // Reading past the end gives 0 instead of failing, so a value cut short by the end of the
        // input still comes out whole.
        if (rest.empty())
            return 0;
        const std::uint8_t byte = rest.front();
        rest = rest.subspan(1);
        return byte;
    }

    template <class T>
    T Plain() {
        T value{};
        // Missing bytes become zero: an int32 with only 1 and 2 left reads 1, 2, 0, 0, which is
        // 513 on a little-endian machine. Floats take any bit pattern, NaN and infinities
        // included.
        std::array<std::uint8_t, sizeof(T)> bytes{};
        for (auto& byte : bytes)
            byte = Byte();
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

    Value AnyValue() {
        switch (Byte() % 7) {
            case 0: return Plain<float>();
            case 1: return Plain<std::int32_t>();
            case 2: return Plain<std::int64_t>();
            case 3: return (Byte() & 1) != 0;
            case 4: {
                const std::size_t length = std::min<std::size_t>(Byte() % 8, rest.size());
                const std::string text(AsText(rest.first(length)));
                rest = rest.subspan(length);
                return text;
            }
            case 5: return Vector3(Plain<float>(), Plain<float>(), Plain<float>());
            default: return Value();
        }
    }
};

}  // namespace

// Acts built by code get values of any type for any member: a wrong one is reported, never stored.
VELK_FUZZ_TARGET(input) {
    ZoERoot::IsEditor = false;
    Reader reader{input};
    const auto owner = std::make_shared<ComponentObject>();
    auto act = std::make_shared<ZoEEntityAct>();
    owner->AddComponent(act);
    while (!reader.rest.empty()) {
        // Takes at least one byte on each pass, which is what ends the loop. Byte 10 gives 10 % 9
        // = 1, the event class.
        const char* const type = CLASSES[reader.Byte() % CLASSES.size()];
        std::vector<std::pair<std::string, Value>> param;
        // Zero to three pairs; the picks are independent, so a member can appear twice in one
        // load.
        for (int count = reader.Byte() % 4; count > 0; --count)
            param.emplace_back(MEMBERS[reader.Byte() % MEMBERS.size()], reader.AnyValue());
        act->LoadAct(type, param);
    }
    act->Play();
    for (int frame = 0; frame < 4; ++frame)
        owner->Update();
    act->Stop();
    owner->OnDestroy();
    // The pool belongs to the class, not to this act, so it is emptied here before the next input.
    ZoEEntityAct::ClearPool();
}

}  // namespace velk::ZoEngine::Implement
