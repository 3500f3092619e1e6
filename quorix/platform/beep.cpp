/*
 * Sends each beep to the installed beeper, which is the Qt one at first and again after installing
 * null.
 */
#include "platform/beep.h"

#include <QApplication>

namespace {
TQtBeeper qtBeeper;
TBeeper* installed = &qtBeeper;
}  // namespace

TBeeper& Beeper() { return *installed; }
void InstallBeeper(TBeeper* beeper) { installed = beeper ? beeper : &qtBeeper; }
void MessageBeep(int type) { Beeper().MessageBeep(type); }

void TQtBeeper::MessageBeep(int) { QApplication::beep(); }
