#include "base/errors.h"

namespace velk {

Exception::Exception(std::string message, ExceptionPtr inner)
    : m_message(std::move(message)), m_inner(std::move(inner)), m_stack(CallStack::Capture()) {}

const Exception& Exception::Innermost() const {
    return m_inner ? m_inner->Innermost() : *this;
}

std::string Exception::TypeName() const {
    return DottedName(typeid(*this));
}

std::string Exception::ToString() const {
    std::string text = TypeName() + ": " + m_message;
    for (const Exception* cause = m_inner.get(); cause; cause = cause->m_inner.get())
        text += " ---> " + cause->TypeName() + ": " + cause->m_message;
    if (const std::string stack = StackTrace(); !stack.empty())
        text += '\n' + stack;
    return text;
}

ExceptionPtr CurrentException() {
    try {
        throw;
    } catch (const Exception& error) {
        // Shares the thrown object, so that its kind is kept.
        return {std::make_shared<std::exception_ptr>(std::current_exception()), &error};
    } catch (const std::exception& error) {
        return std::make_shared<Exception>(error.what());
    } catch (...) {
        return std::make_shared<Exception>("Unknown error.");
    }
}

void ThrowNullReference(const char* what) {
    throw NullReferenceException(std::string(what) + " is not set.");
}

void ThrowIndexOutOfRange(long long index, std::size_t size) {
    throw IndexOutOfRangeException("Index " + std::to_string(index) + " is outside a list of " + std::to_string(size) +
                                   ".");
}

}  // namespace velk
