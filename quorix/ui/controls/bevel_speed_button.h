// The speed button drawn with a 2-pixel bevel (the look of the old buttons).
#pragma once

#include "platform/speed_button.h"

class TTwoBitSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TTwoBitSpeedButton(QWidget* parent = nullptr);
};
