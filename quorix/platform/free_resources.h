// The low-resources reading: the share of the machine's memory that is
// still available, in percent, standing in for the free system resources.
#pragma once

#include <string>

class TResourceMeter {
public:
    virtual ~TResourceMeter() = default;
    // 0 to 100.
    virtual int FreeSystemResourcesPercent() = 0;
};

TResourceMeter& ResourceMeter();
void InstallResourceMeter(TResourceMeter* meter);

// The percentage from the text of /proc/meminfo: MemAvailable of MemTotal,
// rounded down. 100 when the text lacks either figure (nothing to warn about).
int AvailableMemoryPercent(const std::string& meminfo);

class TMemInfoMeter : public TResourceMeter {
public:
    explicit TMemInfoMeter(std::string path = "/proc/meminfo") : path_(std::move(path)) {}
    int FreeSystemResourcesPercent() override;

private:
    std::string path_;
};

class TFakeResourceMeter : public TResourceMeter {
public:
    int FreeSystemResourcesPercent() override { return percent; }
    int percent = 100;
};
