#include "base/call_stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "base/text/strings.h"

namespace velk {
namespace {

constexpr int MAX_FRAMES = 32;

std::string Demangle(const char* symbol) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : symbol;
}

/// The name of the function holding a return address, looked up once per address: a program has few call sites that
/// log, and looking a name up and demangling it costs far more than the rest of a log entry. Code is never unloaded
/// (package libraries stay loaded), so an address keeps its name.
std::string CallerName(const void* address) {
    static std::mutex guard;
    static std::unordered_map<const void*, std::string> names;
    const std::scoped_lock lock(guard);
    const auto [found, added] = names.try_emplace(address);
    if (added)
        // A return address lies just past its call, which may be the function's last instruction.
        found->second = FunctionNameAt(static_cast<const char*>(address) - 1);
    return found->second;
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
        std::string name = CallerName(address);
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
