#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/call_stack.h"

namespace velk {

class Exception;
using ExceptionPtr = std::shared_ptr<const Exception>;

/// The root of everything Velk throws. It records the stack on which it was made.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, ExceptionPtr inner = nullptr);

    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& Message() const { return m_message; }
    const CallStack& Stack() const { return m_stack; }
    std::string StackTrace() const { return m_stack.ToString(); }

    /// The error that caused this one, if any.
    const ExceptionPtr& InnerException() const { return m_inner; }
    /// The end of the chain of causes; this error when it has none.
    const Exception& Innermost() const;

    /// Such as "FormatException".
    std::string TypeName() const;
    /// Kind, message, causes and stack.
    std::string ToString() const;

    /// Facts that a catcher attaches for whoever reports the error.
    std::vector<std::pair<std::string, std::string>> Data;

private:
    std::string m_message;
    ExceptionPtr m_inner;
    CallStack m_stack;
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(std::string message, std::string paramName = {})
        : Exception(std::move(message)), ParamName(std::move(paramName)) {}

    std::string ParamName;
};

struct ArgumentOutOfRangeException : ArgumentException {
    using ArgumentException::ArgumentException;
};

struct IndexOutOfRangeException : Exception {
    using Exception::Exception;
};

struct KeyNotFoundException : Exception {
    using Exception::Exception;
};

struct NullReferenceException : Exception {
    using Exception::Exception;
};

struct InvalidCastException : Exception {
    using Exception::Exception;
};

struct InvalidOperationException : Exception {
    using Exception::Exception;
};

struct NotSupportedException : Exception {
    using Exception::Exception;
};

struct NotImplementedException : Exception {
    using Exception::Exception;
};

struct FormatException : Exception {
    using Exception::Exception;
};

struct OverflowException : Exception {
    using Exception::Exception;
};

struct IOException : Exception {
    using Exception::Exception;
};

struct EndOfStreamException : IOException {
    using IOException::IOException;
};

struct FileNotFoundException : IOException {
    using IOException::IOException;
};

struct AccessDeniedException : IOException {
    using IOException::IOException;
};

/// Inside `catch (...)`: what was caught, as an `Exception` that may be kept. Foreign errors are wrapped.
ExceptionPtr CurrentException();

[[noreturn]] void ThrowNullReference(const char* what);
[[noreturn]] void ThrowIndexOutOfRange(long long index, std::size_t size);

/// `*pointer`, or a `NullReferenceException` that names `what`. Takes optionals too.
template <class Pointer>
decltype(auto) Require(Pointer&& pointer, const char* what) {
    if (!pointer)
        ThrowNullReference(what);
    return *pointer;
}

/// `list[index]`, or an `IndexOutOfRangeException`.
template <class List>
decltype(auto) At(List&& list, long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(list))
        ThrowIndexOutOfRange(index, std::size(list));
    return list[static_cast<std::size_t>(index)];
}

}  // namespace velk
