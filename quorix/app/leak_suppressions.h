// Included by exactly one file of each Qt program: the libraries that Qt
// loads keep a few buffers to the end (the desktop bus, the font
// configuration); they are not ours, and a checked build must not end with
// a leak report for them.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
