#include "app/hot_update/static_method.h"

#include "base/reflection/type.h"
#include "runtime/system/log.h"

namespace velk {

MonoStaticMethod::MonoStaticMethod(const Type& type, std::string_view methodName)
    : methodInfo(Require(type.FindMethod(methodName), "The method")), param(methodInfo.parameters.size()) {}

Value MonoStaticMethod::Run() {
    Value result;
    Log::Guard([&] { result = methodInfo.Invoke({}, param); });
    return result;
}

Value MonoStaticMethod::Run(Value a) {
    At(param, 0) = std::move(a);
    return Run();
}

Value MonoStaticMethod::Run(Value a, Value b) {
    At(param, 1) = std::move(b);
    param[0] = std::move(a);
    return Run();
}

Value MonoStaticMethod::Run(Value a, Value b, Value c) {
    At(param, 2) = std::move(c);
    param[1] = std::move(b);
    param[0] = std::move(a);
    return Run();
}

}  // namespace velk
