#pragma once

#include <string>

#include "runtime/scene/ref.h"

namespace velk {

/// Content that lives outside the scenes. Made by `MakeRef`, it goes with its last `Ref` or by `Destroy`.
///
/// A class registered with `.Base<Asset>()` and its fields can be written as an ".asset" file.
class Asset : public Object {
public:
    const std::string& Name() const final { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    Asset() = default;

private:
    std::string m_name;
};

}  // namespace velk
