/*
 * Checks how captured exceptions are combined, rethrown and described. Make turns a typed
 * exception into the exception_ptr that AggregateException takes, and the tests read back messages
 * and type names or let Throw raise. Throw does nothing without a real error, raises a lone error
 * as itself and wraps two in an aggregate.
 */
#include "base/AggregateException.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {


template <class E>
std::exception_ptr Make(E e) {
    return std::make_exception_ptr(std::move(e));
}

TEST(ExceptionTest, AggregateMessageListsEachError) {
    vx::AggregateException aggregate({Make(vx::InvalidOperationException("first")), Make(std::runtime_error("second"))});
    EXPECT_EQ(aggregate.Message(), "Multiple errors have occurred.\n- first\n- second");
    EXPECT_EQ(aggregate.InnerExceptions().size(), 2u);
    EXPECT_EQ(vx::ExceptionMessage(aggregate.InnerException()), "first");
    EXPECT_EQ(aggregate.TypeName(), "System.AggregateException");
}

TEST(ExceptionTest, ThrowRaisesNothingOneOrAll) {
    EXPECT_NO_THROW(vx::AggregateException::Throw({}));
    EXPECT_NO_THROW(vx::AggregateException::Throw({nullptr}));
    // A single error keeps its own type.
    EXPECT_THROW(vx::AggregateException::Throw({Make(vx::TimeoutException())}), vx::TimeoutException);
    // Null entries are passed over before counting, so this list holds one error and raises the
    // logic_error rather than an aggregate.
    EXPECT_THROW(vx::AggregateException::Throw({nullptr, Make(std::logic_error("x"))}), std::logic_error);
    try {
        vx::AggregateException::Throw({Make(vx::IOException("a")), Make(vx::FormatException("b"))});
        FAIL() << "expected an AggregateException";
    } catch (const vx::AggregateException& e) {
        // The count is asserted because a shorter list would make the next line read out of
        // bounds.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(vx::ExceptionTypeName(e.InnerExceptions()[1]), "System.FormatException");
    }
}

TEST(ExceptionTest, DescribeFollowsInnerExceptions) {
    auto inner = Make(vx::IOException("disk"));
    auto outer = Make(vx::InvalidOperationException("save failed", inner));
    EXPECT_EQ(vx::DescribeException(outer),
              "System.InvalidOperationException: save failed ---> System.IO.IOException: disk");
    EXPECT_EQ(vx::ArgumentNullException("value").Message(), "Value cannot be null. (Parameter 'value')");
}

} // namespace
