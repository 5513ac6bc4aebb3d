#pragma once

class CBrowserColors;

// Every colour pair of a and b, one expectation each, so a failure names the pair.
void ExpectSameColors(const CBrowserColors& a, const CBrowserColors& b);
