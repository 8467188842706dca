#pragma once

#include <array>
#include <string_view>

namespace velk {

/// The coarsest order of transparent things: later layers are drawn over earlier ones. A layer's id is its index.
struct SortingLayers {
    static constexpr std::array<std::string_view, 3> NAMES = {"Default", "Base", "Tip"};

    static constexpr int Count() { return NAMES.size(); }

    /// That of "Default" for an unknown name.
    static constexpr int IdOf(std::string_view name) {
        for (int id = 0; id < Count(); ++id)
            if (NAMES[id] == name)
                return id;
        return 0;
    }
};

}  // namespace velk
