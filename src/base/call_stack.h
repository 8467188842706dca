#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace velk {

/// The return addresses of a thread at one moment. Names are looked up only when asked for.
class CallStack {
public:
    static CallStack Capture();

    /// Innermost first, as in "velk::Main::OnUpdate()". Functions that export no name are left out.
    std::vector<std::string> Functions() const;
    /// One "  at FUNCTION" line a frame. It holds no addresses, so one place always gives one text.
    std::string ToString() const;

private:
    std::vector<void*> m_addresses;
};

/// The exported function that holds this code address; empty when there is none.
std::string FunctionNameAt(const void* address);

/// A C++ type's name as the client shows it: dotted, and without the `velk` namespace.
std::string DottedName(const std::type_info& type);

}  // namespace velk
