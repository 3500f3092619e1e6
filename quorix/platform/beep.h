// The warning sound (MessageBeep).
#pragma once

#include <vector>

class TBeeper {
public:
    virtual ~TBeeper() = default;
    virtual void MessageBeep(int type) = 0;
};

TBeeper& Beeper();
// Only the pointer is kept, so the beeper must outlive its installation; null restores the Qt
// beeper.
void InstallBeeper(TBeeper* beeper);
// Shorthand for Beeper().MessageBeep(type).
void MessageBeep(int type);

class TQtBeeper : public TBeeper {
public:
    void MessageBeep(int type) override;
};

// Makes no sound and records the types in call order.
class TFakeBeeper : public TBeeper {
public:
    void MessageBeep(int type) override { beeps.push_back(type); }
    std::vector<int> beeps;
};
