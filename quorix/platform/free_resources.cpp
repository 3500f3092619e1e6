/*
 * Reads the memory figures from a text file and turns them into a percentage through the installed
 * meter. An unreadable file or a missing figure ends as 100, so a failed reading looks like plenty
 * of memory.
 */
#include "platform/free_resources.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {
TMemInfoMeter memInfoMeter;
TResourceMeter* installed = &memInfoMeter;

// The kB figure of a "Name:   1234 kB" line; -1 when absent or unreadable.
int64_t Figure(const std::string& meminfo, const std::string& name)
{
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the comparison, so a longer label with the same beginning does not
        // match.
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        int64_t value = -1;
        if (!(fields >> value) || value < 0) return -1;
        return value;
    }
    return -1;
}
}  // namespace

TResourceMeter& ResourceMeter() { return *installed; }
void InstallResourceMeter(TResourceMeter* meter) { installed = meter ? meter : &memInfoMeter; }

int AvailableMemoryPercent(const std::string& meminfo)
{
    const int64_t total = Figure(meminfo, "MemTotal");
    const int64_t available = Figure(meminfo, "MemAvailable");
    if (total <= 0 || available < 0) return 100;
    if (available >= total) return 100;
    // Multiplying first keeps the fraction from being lost: 7999 of 16000 gives 799900 / 16000 =
    // 49, while dividing first would give 0.
    return static_cast<int>(available * 100 / total);
}

int TMemInfoMeter::FreeSystemResourcesPercent()
{
    std::ifstream in(path_);
    if (!in) return 100;
    std::ostringstream text;
    text << in.rdbuf();
    return AvailableMemoryPercent(text.str());
}
