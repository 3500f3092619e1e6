// The speed button drawn with a 2-pixel bevel (the look of the old buttons).
#pragma once

#include "platform/speedbutton.h"

class TTwoBitSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TTwoBitSpeedButton(QWidget* parent = nullptr);
};
