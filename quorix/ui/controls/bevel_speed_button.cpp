/*
 * Sets the bevel width at construction and leaves the drawing to TSpeedButton.
 */
#include "ui/controls/bevel_speed_button.h"

TTwoBitSpeedButton::TTwoBitSpeedButton(QWidget* parent) : TSpeedButton(parent) { BevelWidth = 2; }
