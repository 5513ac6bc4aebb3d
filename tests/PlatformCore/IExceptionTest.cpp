/*
 * Checks IException's stack of texts, the class name each subclass reports, severity and
 * error-code group, and the assertion and throw macros. Texts are indexed from the top, so the
 * text added last is both text() and what(). The macros record where they were used as locations
 * on the exception.
 */
#include "IException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(IExceptionTest, TextsStackWithTheLastAddedOnTop)
{
    IException e("first", 17);
    e.addText("second").addText("third");
    EXPECT_EQ(e.textCount(), 3u);
    EXPECT_STREQ(e.text(), "third");
    EXPECT_STREQ(e.text(1), "second");
    EXPECT_STREQ(e.text(e.textCount() - 1), "first") << "the text added first is at the bottom";
    // An index at textCount() or beyond gives nullptr rather than throwing.
    EXPECT_EQ(e.text(3), nullptr);
    EXPECT_STREQ(e.what(), "third");
    // setText replaces only the top text, leaving the count at 3.
    e.setText("replaced");
    EXPECT_STREQ(e.text(), "replaced");
    EXPECT_EQ(e.textCount(), 3u);
    EXPECT_EQ(e.errorId(), 17u);
}

TEST(IExceptionTest, WithoutTextHasNoTexts)
{
    // A null text adds no entry, and what() then gives an empty string rather than null.
    IException e(nullptr);
    EXPECT_EQ(e.textCount(), 0u);
    EXPECT_EQ(e.text(), nullptr);
    EXPECT_STREQ(e.what(), "");
}

TEST(IExceptionTest, EachClassNamesItselfThroughTheBase)
{
    const struct {
        std::shared_ptr<IException> exception;
        const char* name;
    } cases[] = {
        {std::make_shared<IException>("x"), "IException"},
        {std::make_shared<IAccessError>("x"), "IAccessError"},
        {std::make_shared<IInvalidParameter>("x"), "IInvalidParameter"},
        {std::make_shared<IInvalidRequest>("x"), "IInvalidRequest"},
        {std::make_shared<IKeyAlreadyExistsException>("x"), "IKeyAlreadyExistsException"},
    };
    // name() is reached through an IException pointer, so each subclass reports its own name.
    for (const auto& c : cases)
        EXPECT_STREQ(c.exception->name(), c.name);
}

TEST(IExceptionTest, SeverityAndGroup)
{
    IAccessError e("VM_SELECTITEM", 4100, IException::recoverable);
    EXPECT_TRUE(e.isRecoverable());
    e.setErrorCodeGroup("Presentation System").setSeverity(IException::unrecoverable);
    EXPECT_STREQ(e.errorCodeGroup(), "Presentation System");
    EXPECT_FALSE(e.isRecoverable());
    EXPECT_FALSE(IException("x").isRecoverable()) << "unrecoverable unless said otherwise";
}

void CheckFrame(const void* frame)
{
    // Throws IInvalidParameter carrying the condition's source text and the file, function and
    // line of this call.
    IASSERTPARM(frame != 0);
}

TEST(IExceptionTest, AssertionsThrowTheConditionWithItsLocation)
{
    try {
        CheckFrame(nullptr);
        FAIL() << "no exception";
    } catch (const IException& e) {
        EXPECT_STREQ(e.name(), "IInvalidParameter");
        EXPECT_STREQ(e.text(), "frame != 0");
        EXPECT_TRUE(e.isRecoverable());
        ASSERT_EQ(e.locationCount(), 1u);
        const IExceptionLocation* where = e.locationAtIndex(0);
        EXPECT_NE(std::strstr(where->fileName(), "IExceptionTest.cpp"), nullptr);
        EXPECT_NE(std::strstr(where->functionName(), "CheckFrame"), nullptr);
        EXPECT_GT(where->lineNumber(), 0u);
        // Exactly one location is recorded, so index 1 gives nullptr.
        EXPECT_EQ(e.locationAtIndex(1), nullptr);
    }
    int state = 1;
    EXPECT_NO_THROW(CheckFrame(&state));
    // IASSERTSTATE throws IInvalidRequest instead.
    EXPECT_THROW(IASSERTSTATE(state == 0), IInvalidRequest);
}

TEST(IExceptionTest, ThrownTypeIsKeptAndCaughtAsStdException)
{
    try {
        // Catching as std::exception still reaches the thrown subclass and its text through
        // what().
        ITHROW(IKeyAlreadyExistsException("key exists"));
    } catch (const std::exception& e) {
        EXPECT_NE(dynamic_cast<const IKeyAlreadyExistsException*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "key exists");
    }
}

} // namespace
