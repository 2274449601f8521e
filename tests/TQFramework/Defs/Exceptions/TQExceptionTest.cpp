/*
 * Tests the TQ throw and check macros: the text each one builds (kind, optional message, function
 * part, file and line), the standard handlers each kind is caught by, and that ExceptionBase::What
 * matches std::exception::what. The throwing functions store the line of their macro in gThrowLine
 * just before throwing. SiteSuffix uses that value to rebuild the expected tail of the text.
 * Whether the function part is empty depends on Platform::kThrowSitesNameFunction.
 */
#include "TQFramework/Defs/Exceptions/TQException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace TQTest {

// Each throw site records its line so the expected text can name it.
int gThrowLine = 0;

void ThrowWithMessage()
{
    // The __LINE__ + 1 value is the macro's line, so each throw macro must stay directly below its
    // assignment.
    gThrowLine = __LINE__ + 1;
    TQ_THROW(RuntimeError, "Render context is NULL");
}

void ThrowWithoutMessage()
{
    gThrowLine = __LINE__ + 1;
    TQ_THROW_NO_MESSAGE(LogicError);
}

void ThrowComputedMessage(std::string const& text)
{
    gThrowLine = __LINE__ + 1;
    TQ_THROW(OutOfRange, "index " + text);
}

void CheckNull(void const* pointer)
{
    gThrowLine = __LINE__ + 1;
    TQ_CHECK_NULL(pointer, "LMainControl couldn't find progressBar");
}

void CheckResult(TQ::TQResult code)
{
    gThrowLine = __LINE__ + 1;
    TQ_CHECK_RESULT(code);
}

void ThrowDomainError()
{
    gThrowLine = __LINE__ + 1;
    TQ_THROW(DomainError, "domain");
}

void ThrowInvalidArgument()
{
    gThrowLine = __LINE__ + 1;
    TQ_THROW(InvalidArgument, "argument");
}

}  // namespace TQTest

namespace TQ {
namespace {

// The expected texts, and the search in the base-handler test, compare against this path, so it
// has to change if the file moves.
constexpr char kThisFile[] = "tests/TQFramework/Defs/Exceptions/TQExceptionTest.cpp";

// The function part is empty in the Linux build and names the function in the Windows build.
std::string FunctionPart(char const* qualifiedName)
{
    return Platform::kThrowSitesNameFunction ? qualifiedName : "";
}

std::string SiteSuffix(char const* function)
{
    // This builds "<function part> : <path> : Line <gThrowLine>". In the Linux build it starts
    // with " : " because the function part is empty.
    return FunctionPart(function) + " : " + kThisFile + " : Line " + std::to_string(TQTest::gThrowLine);
}

// The helper catches the exception only as Caught and checks that What matches what. An exception
// of another type escapes and fails the test. If nothing is thrown, it records a failure and
// returns an empty string.
template <class Caught>
std::string TextOf(std::function<void()> const& thrower)
{
    try {
        thrower();
    } catch (Caught const& e) {
        auto const* base = dynamic_cast<ExceptionBase const*>(&e);
        EXPECT_NE(base, nullptr);
        if (base) {
            EXPECT_STREQ(base->What(), e.what());
        }
        return e.what();
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

TEST(TQException, MessageFormHasOneSeparatorBeforeTheMessageAndTwoAfter)
{
    std::string const text = TextOf<std::runtime_error>(TQTest::ThrowWithMessage);
    EXPECT_EQ(text, "Runtime Error : Render context is NULL : " + SiteSuffix("TQTest::ThrowWithMessage"));
}

TEST(TQException, FormWithoutMessageLeavesOutTheMessageAndItsSeparator)
{
    std::string const text = TextOf<std::logic_error>(TQTest::ThrowWithoutMessage);
    EXPECT_EQ(text, "Logic Error : " + SiteSuffix("TQTest::ThrowWithoutMessage"));
}

TEST(TQException, LinuxTextsLeaveTheFunctionPartEmpty)
{
    if (Platform::kThrowSitesNameFunction)
        GTEST_SKIP() << "the Windows build names the function";
    std::string const text = TextOf<std::logic_error>(TQTest::ThrowWithoutMessage);
    // A find starting at position 0 acts as a starts-with check. The two separators with nothing
    // between them mark the empty function part.
    EXPECT_EQ(text.rfind("Logic Error :  : tests/", 0), 0u) << text;
}

TEST(TQException, ComputedMessagesAreJoinedAtRunTime)
{
    std::string const text = TextOf<std::out_of_range>([] { TQTest::ThrowComputedMessage("7"); });
    EXPECT_EQ(text, "Out of Range : index 7 : " + SiteSuffix("TQTest::ThrowComputedMessage"));
}

TEST(TQException, NullCheckThrowsRuntimeErrorWithNullPointerPrefix)
{
    std::string const text = TextOf<std::runtime_error>([] { TQTest::CheckNull(nullptr); });
    EXPECT_EQ(text, "Runtime Error : Null Pointer : LMainControl couldn't find progressBar : " +
                  SiteSuffix("TQTest::CheckNull"));
    int value = 0;
    EXPECT_NO_THROW(TQTest::CheckNull(&value));
}

TEST(TQException, FailedResultCheckCarriesTheCodeInHex)
{
    // The code is written as uppercase hex with no 0x prefix.
    std::string const text = TextOf<FailedResultException>([] { TQTest::CheckResult(static_cast<TQResult>(0x80000008)); });
    EXPECT_EQ(text, "Failed Result : TQRESULT = 80000008 : " + SiteSuffix("TQTest::CheckResult"));
    // Zero and one pass the check, while the negative codes used in the other tests throw.
    EXPECT_NO_THROW(TQTest::CheckResult(0));
    EXPECT_NO_THROW(TQTest::CheckResult(1));
}

TEST(TQException, ResultToStringWritesTheTwosComplementDigits)
{
    // Negative codes print as 32-bit two's complement, so -1 gives FFFFFFFF. Codes are not padded
    // with zeros, so 0xABC prints as ABC.
    EXPECT_EQ(FailedResultException::TQResultToString(static_cast<TQResult>(0x80004005)), "TQRESULT = 80004005");
    EXPECT_EQ(FailedResultException::TQResultToString(0), "TQRESULT = 0");
    EXPECT_EQ(FailedResultException::TQResultToString(-1), "TQRESULT = FFFFFFFF");
    EXPECT_EQ(FailedResultException::TQResultToString(0xABC), "TQRESULT = ABC");
}

TEST(TQException, StandardHandlersCatchTheirKinds)
{
    EXPECT_THROW(TQTest::ThrowWithMessage(), std::runtime_error);
    EXPECT_THROW(TQTest::ThrowWithoutMessage(), std::logic_error);
    // OutOfRange is caught as std::logic_error because std::out_of_range derives from
    // std::logic_error.
    EXPECT_THROW(TQTest::ThrowComputedMessage("1"), std::logic_error);
    EXPECT_THROW(TQTest::ThrowDomainError(), std::logic_error);
    EXPECT_THROW(TQTest::ThrowInvalidArgument(), std::logic_error);
    EXPECT_THROW(TQTest::ThrowInvalidArgument(), std::invalid_argument);
}

TEST(TQException, RuntimeErrorHandlerDoesNotCatchFailedResults)
{
    bool caughtAsRuntimeError = false;
    bool caughtAsFailedResult = false;
    try {
        // The inner std::runtime_error handler must let a failed result pass so that only the
        // outer handler catches it.
        try {
            TQTest::CheckResult(-1);
        } catch (std::runtime_error const&) {
            caughtAsRuntimeError = true;
        }
    } catch (Exception<FailedResultException> const&) {
        caughtAsFailedResult = true;
    }
    EXPECT_FALSE(caughtAsRuntimeError);
    EXPECT_TRUE(caughtAsFailedResult);
}

TEST(TQException, BaseHandlerCatchesEveryKindAndWhatMatchesWhat)
{
    std::function<void()> const throwers[] = {
        TQTest::ThrowWithMessage,
        TQTest::ThrowWithoutMessage,
        [] { TQTest::ThrowComputedMessage("2"); },
        TQTest::ThrowDomainError,
        TQTest::ThrowInvalidArgument,
        [] { TQTest::CheckResult(-5); },
    };
    for (auto const& thrower : throwers) {
        try {
            thrower();
            ADD_FAILURE() << "nothing was thrown";
        } catch (ExceptionBase const& e) {
            // A reference dynamic_cast throws std::bad_cast if the caught object is not a
            // std::exception, so this also checks that every kind is one.
            auto const& standard = dynamic_cast<std::exception const&>(e);
            EXPECT_STREQ(e.What(), standard.what());
            EXPECT_NE(std::string(e.What()).find(kThisFile), std::string::npos);
        }
    }
}

TEST(TQException, BadAllocCarriesTheStandardText)
{
    // A default-constructed Exception<std::bad_alloc> has no message, so its What is the standard
    // library's own text.
    Exception<std::bad_alloc> const e;
    EXPECT_STREQ(e.What(), std::bad_alloc().what());
}

}  // namespace
}  // namespace TQ
