#pragma once
// The steps of VESK2's start that come before any window.

#include "IString.h"

// The program's name, as its windows show it.
inline constexpr const char* productName = "Vesk/2";
// The resource library that windows, menus and strings are loaded from.
inline constexpr const char* resourceLibraryName = "VESK2";

// The name of the lock that keeps a second instance from starting.
inline constexpr const char* singleInstanceName = "Vesk/2";
// How long a start waits for the lock, in milliseconds.
inline constexpr long singleInstanceWait = 600;

// The current directory, ending in "/": the program directory, which holds
// Vesk2.Cfg, ALIAS.DAT and the local file index.
IString ProgramDirectory();

// Fills prgInfo with the program's name, notice, version, date, description
// and directory.
void FillProductInfo(const char* directory);
