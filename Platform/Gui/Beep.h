#pragma once
// Beep: the audible alarm. The desktop has a bell of one tone, so the
// frequency only tells what the caller asked for; the call returns after the
// duration, so that beeps in a row stay apart as a rhythm.

void Beep(unsigned long frequency, unsigned long milliseconds);
