#include "base/call_stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "base/text/strings.h"

namespace velk {
namespace {

constexpr int MAX_FRAMES = 32;

std::string Demangle(const char* symbol) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : symbol;
}

}  // namespace

CallStack CallStack::Capture() {
    std::array<void*, MAX_FRAMES> frames;
    const int count = backtrace(frames.data(), MAX_FRAMES);
    CallStack stack;
    stack.m_addresses.assign(frames.begin(), frames.begin() + count);
    return stack;
}

std::vector<std::string> CallStack::Functions() const {
    std::vector<std::string> functions;
    for (const void* address : m_addresses) {
        // A return address lies just past its call, which may be the function's last instruction.
        std::string name = FunctionNameAt(static_cast<const char*>(address) - 1);
        if (name.starts_with("velk::CallStack::Capture"))
            functions.clear();
        else if (!name.empty() && !name.starts_with("velk::Exception::Exception"))
            functions.push_back(std::move(name));
    }
    return functions;
}

std::string CallStack::ToString() const {
    std::string text;
    for (const std::string& function : Functions())
        text += (text.empty() ? "  at " : "\n  at ") + function;
    return text;
}

std::string FunctionNameAt(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) && info.dli_sname ? Demangle(info.dli_sname) : "";
}

std::string DottedName(const std::type_info& type) {
    const std::string name = ReplaceAll(Demangle(type.name()), "(anonymous namespace)::", "");
    return ReplaceAll(ReplaceAll(name, "velk::", ""), "::", ".");
}

}  // namespace velk
