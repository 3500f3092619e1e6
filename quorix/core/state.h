// The program's global state: flags shared between the command layer, the
// calculation and the windows, the allocation policy, and the reset of all
// of it (tests call ResetProgramState of the command layer in SetUp).
//
// Every global of the core is defined in state.cpp and cleared by
// ClearCoreState; the layers above clear their own in ClearProgramState.
#pragma once

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

// ---- Error channel and command state ---------------------------------------

extern int16_t LastError;          // -1 while the current command reported nothing
extern bool RecalcPending;         // a refill of the totals and report windows is due
extern bool CommandFileActive;     // a command file is being replayed
extern std::FILE* CommandFile;     // the command file being replayed, or nullptr
extern bool DebugOutputOn;         // trace lines go to the debug output window
extern bool ResourceWarningOn;     // the low-resources warning may be shown
extern bool ReportOutputOn;        // text-report output is on
extern bool QuietLoad;             // LOAD passes over a file of another kind without a box

// Automatic re-calculation. The windows show it as the pressed state of the
// estimate window's button; the state itself lives here so that the core
// decides alone when to calculate. Change it only through AutoCalcOn/AutoCalcOff.
extern bool AutoCalcIsOn;

// Set by QuitProgram: the main loop (or the headless driver) stops taking
// commands once it is set.
extern bool QuitRequested;

// True while CommandStuffer runs a line; guards against re-entry.
extern bool CommandStufferBusy;

// Progress threshold of CalcProgressWanted (1 from start-up on).
extern int32_t CalcProgressThreshold;

// The progress line of long operations; without effect in this system, kept
// as call points.
void ShowProgressText(const std::string& text);
void ClearProgressText();

// Closes CommandFile when it is open (CommandFileActive is left alone).
void CloseCommandFile();

// ---- Allocation -------------------------------------------------------------
//
// A failed allocation yields nullptr and sets OutOfMemory; nothing is thrown
// and nothing is shown. Every allocating routine clears OutOfMemory before its
// request and tests it after.

extern bool OutOfMemory;

// Test hook: when n > 0, the n-th allocation from now on (counting only
// allocations made through QxNew) fails. 0 switches the hook off.
void FailAllocationAfter(int n);
// True when the hook says this allocation must fail (consumes one count).
bool AllocationShouldFail();

template <class T, class... A>
T* QxNew(A&&... args) noexcept
{
    OutOfMemory = false;
    T* p = nullptr;
    if (!AllocationShouldFail()) {
        try {
            p = new (std::nothrow) T(std::forward<A>(args)...);
        } catch (...) {
            p = nullptr;  // a member (a string) could not get its memory
        }
    }
    if (!p) OutOfMemory = true;
    return p;
}

template <class T>
void QxDelete(T*& p) noexcept
{
    delete p;
    p = nullptr;
}

// ---- Whole state --------------------------------------------------------------

// Frees every estimate, component and model and puts every global of the core
// back to its start-up value. The installed window side is kept (a silent one
// is installed when none is). The command layer's ClearProgramState and
// ResetProgramState build on it.
void ClearCoreState();
