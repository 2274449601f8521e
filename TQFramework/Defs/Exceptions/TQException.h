// The framework's exceptions and the throw macros that give every message one format:
//   "<Kind> : <message> : <function> : <source file> : Line <n>"
// The message part and its separator are left out when a site gives no message.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "TQFramework/Defs/Types/TQResult.h"

namespace TQ {

// Base of every framework exception; a handler for it catches all of them.
class ExceptionBase {
public:
    virtual ~ExceptionBase() = default;
    // The text of the standard exception part of the same object.
    virtual char const* What() const;
};

template <class E>
class Exception : public E, public ExceptionBase {
public:
    explicit Exception(char const* message) : E(message) {}
    explicit Exception(std::string const& message) : E(message) {}
};

// Thrown without a message; it carries the standard library's own text.
template <>
class Exception<std::bad_alloc> : public std::bad_alloc, public ExceptionBase {};

// Carries a failed result code as text. Derives from std::exception only, so handlers for
// std::runtime_error do not catch it.
class FailedResultException : public std::exception {
public:
    explicit FailedResultException(std::string const& message) : mMessage(message) {}
    char const* what() const noexcept override { return mMessage.c_str(); }

    // "TQRESULT = " and the code's 32-bit two's-complement value in upper-case hexadecimal.
    static std::string TQResultToString(TQResult code);

private:
    std::string mMessage;
};

namespace ExceptionKind {
struct RuntimeError {
    using Type = std::runtime_error;
    static constexpr char const* kWord = "Runtime Error";
};
struct LogicError {
    using Type = std::logic_error;
    static constexpr char const* kWord = "Logic Error";
};
struct OutOfRange {
    using Type = std::out_of_range;
    static constexpr char const* kWord = "Out of Range";
};
struct DomainError {
    using Type = std::domain_error;
    static constexpr char const* kWord = "Domain Error";
};
struct InvalidArgument {
    using Type = std::invalid_argument;
    static constexpr char const* kWord = "Invalid Argument";
};
struct FailedResult {
    using Type = FailedResultException;
    static constexpr char const* kWord = "Failed Result";
};
}  // namespace ExceptionKind

namespace Detail {
// Joins the parts of a throw site's message; `message` null means the site gave none.
std::string FormatThrowMessage(char const* kind, std::string const* message, std::string const& function,
                               char const* file, int line);

template <class Kind>
Exception<typename Kind::Type> MakeException(std::string const* message, std::string const& function,
                                             char const* file, int line)
{
    return Exception<typename Kind::Type>(FormatThrowMessage(Kind::kWord, message, function, file, line));
}

template <class Kind>
Exception<typename Kind::Type> MakeException(std::string const& message, std::string const& function,
                                             char const* file, int line)
{
    return MakeException<Kind>(&message, function, file, line);
}
}  // namespace Detail

}  // namespace TQ

// Throws TQ::Exception of the kind (RuntimeError, LogicError, OutOfRange, DomainError,
// InvalidArgument) with a message, which may be a literal or a std::string.
#define TQ_THROW(KIND, MESSAGE)                                                                 \
    throw ::TQ::Detail::MakeException<::TQ::ExceptionKind::KIND>(std::string(MESSAGE),         \
                                                                 TQ_THROW_SITE_FUNCTION, __FILE__, \
                                                                 __LINE__)

// Throws TQ::Exception of the kind without a message part.
#define TQ_THROW_NO_MESSAGE(KIND)                                                                  \
    throw ::TQ::Detail::MakeException<::TQ::ExceptionKind::KIND>(nullptr, TQ_THROW_SITE_FUNCTION, \
                                                                 __FILE__, __LINE__)

// Throws "Runtime Error : Null Pointer : <message> ..." when the pointer is null.
#define TQ_CHECK_NULL(POINTER, MESSAGE)                                                      \
    do {                                                                                     \
        if (!(POINTER))                                                                      \
            TQ_THROW(RuntimeError, std::string("Null Pointer : ") + (MESSAGE));              \
    } while (false)

// Throws "Failed Result : TQRESULT = <hex> ..." when the result code is a failure.
#define TQ_CHECK_RESULT(CODE)                                                                   \
    do {                                                                                        \
        ::TQ::TQResult const tqCheckedResult_ = (CODE);                                         \
        if (::TQ::Result::Failed(tqCheckedResult_))                                             \
            TQ_THROW(FailedResult, ::TQ::FailedResultException::TQResultToString(tqCheckedResult_)); \
    } while (false)
