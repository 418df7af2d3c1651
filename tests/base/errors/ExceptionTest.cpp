/*
 * Checks how captured exceptions are combined, rethrown and described. Make produces the
 * exception_ptr values; AggregateException either holds them or, through Throw, raises them. What
 * Throw raises depends on the list: an empty one or several errors give an aggregate, one error
 * comes out as itself, and a list with a null gives an ArgumentException carrying the real errors.
 */
#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {


template <class E>
std::exception_ptr Make(E e) {
    // The static type E decides what is stored, so callers pass the concrete exception; a base
    // reference would slice it.
    return std::make_exception_ptr(std::move(e));
}

TEST(ExceptionTest, AggregateMessageListsEachError) {
    vx::AggregateException aggregate({Make(vx::InvalidOperationException("first")), Make(std::runtime_error("second"))});
    EXPECT_EQ(aggregate.Message(), "Multiple errors have occurred.\n- first\n- second");
    EXPECT_EQ(aggregate.InnerExceptions().size(), 2u);
    EXPECT_EQ(vx::ExceptionMessage(aggregate.InnerException()), "first");
    EXPECT_EQ(aggregate.TypeName(), "System.AggregateException");
}

TEST(ExceptionTest, ThrowRaisesOneOrAll) {
    // No error at all is still an aggregate: Throw never returns.
    try {
        vx::AggregateException::Throw({});
        FAIL() << "expected an AggregateException";
    } catch (const vx::AggregateException& e) {
        // With no entries the message is the bare heading, without a trailing newline or list.
        EXPECT_EQ(e.Message(), "Multiple errors have occurred.");
        EXPECT_TRUE(e.InnerExceptions().empty());
    }
    // A single error keeps its own type.
    EXPECT_THROW(vx::AggregateException::Throw({Make(vx::TimeoutException())}), vx::TimeoutException);
    try {
        vx::AggregateException::Throw({Make(vx::IOException("a")), Make(vx::FormatException("b"))});
        FAIL() << "expected an AggregateException";
    } catch (const vx::AggregateException& e) {
        // The count is asserted first because the next line reads index 1.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(vx::ExceptionTypeName(e.InnerExceptions()[1]), "System.FormatException");
    }
}

// A null entry is never dropped: the caller learns of it, and the real errors travel inside.
TEST(ExceptionTest, ThrowRefusesNullEntriesKeepingTheRealErrors) {
    // The value of carried follows from the non-null entries: none gives no inner exception, one
    // is attached directly ("x"), and two are wrapped in an aggregate whose message lists a and b.
    struct Case {
        std::vector<std::exception_ptr> errors;
        const char* carried; // the inner error's message, or null for none
    };
    const Case cases[] = {
        {{nullptr}, nullptr},
        {{nullptr, Make(std::logic_error("x"))}, "x"},
        {{Make(vx::IOException("a")), nullptr, Make(vx::FormatException("b"))}, "Multiple errors have occurred.\n- a\n- b"},
    };
    for (const Case& c : cases) {
        try {
            vx::AggregateException::Throw(c.errors);
            ADD_FAILURE() << "expected the argument error";
        } catch (const vx::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "exceptions");
            EXPECT_EQ(e.Message(), "The list of errors holds a null entry (Parameter 'exceptions')");
            if (c.carried) EXPECT_EQ(vx::ExceptionMessage(e.InnerException()), c.carried);
            else EXPECT_EQ(e.InnerException(), nullptr);
        }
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
