#pragma once

#include <string_view>
#include <vector>

#include "base/reflection/fwd.h"
#include "base/value.h"

namespace velk {

struct MethodInfo;

/// A static method of the hot-update package. What it throws is logged, and the result is then empty.
class IStaticMethod {
public:
    virtual ~IStaticMethod() = default;

    virtual Value Run() = 0;
    virtual Value Run(Value a) = 0;
    virtual Value Run(Value a, Value b) = 0;
    virtual Value Run(Value a, Value b, Value c) = 0;
};

/// Keeps its arguments: one that a call does not give stays as the last call left it. One thread at a time.
class MonoStaticMethod final : public IStaticMethod {
public:
    /// Throws `NullReferenceException` when the type has no such method.
    MonoStaticMethod(const Type& type, std::string_view methodName);

    Value Run() override;
    Value Run(Value a) override;
    Value Run(Value a, Value b) override;
    Value Run(Value a, Value b, Value c) override;

private:
    const MethodInfo& methodInfo;
    std::vector<Value> param;
};

}  // namespace velk
