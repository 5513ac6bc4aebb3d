#pragma once
// Settings for tests that write a request: the requests go to a temporary
// BinkleyTerm-style outbound.

#include "TempDir.h"

// Points the settings at a BinkleyTerm-style outbound "out/" and a log in dir,
// with 2:2400/100 as the own address and no nodelist or wake-up semaphore.
// Callers keep a copy of the settings to restore.
void UseTemporaryOutbound(const TempDir& dir);
