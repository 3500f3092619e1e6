/*
 * Hands the parent to TSpeedButton, then sets BevelWidth to 2.
 */
#include "ui/buttons2.h"

TTwoBitSpeedButton::TTwoBitSpeedButton(QWidget* parent) : TSpeedButton(parent) { BevelWidth = 2; }
