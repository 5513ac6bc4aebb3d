#pragma once
// C_ASSERT: checks a condition the code relies on and throws C_AssertionFailed,
// naming the condition and where it was checked, when it does not hold.

[[noreturn]] void C_AssertionFailure(const char* condition, const char* file, int line);

#define C_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : C_AssertionFailure(#condition, __FILE_NAME__, __LINE__))
