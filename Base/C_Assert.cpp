/*
 * Turns a failed C_ASSERT into a thrown C_AssertionFailed whose text names the condition, file and
 * line.
 */
#include "C_Assert.h"

#include "C_Exception.h"

void C_AssertionFailure(const char* condition, const char* file, int line)
{
    C_String text("Assertion failed:\n\n  ");
    text.Append(condition).Append("\n\nin file ").Append(file).Append(", line ").Append(long(line));
    throw C_AssertionFailed(text);
}
