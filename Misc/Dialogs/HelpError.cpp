/*
 * Help handler whose error callbacks all return false.
 */
#include "HelpError.h"

CHelpError::~CHelpError() = default;

bool CHelpError::showError(IHelpSubitemNotFoundEvent&)
{
    return false;
}

bool CHelpError::HelpError(IHelpErrorEvent&)
{
    return false;
}
