// A bounded random-mutation run over estimate files (fixed seed): whatever
// LOAD is given, it either loads an estimate that can be calculated, written
// and saved, or refuses the file and leaves the estimates in memory as they
// were. Run under the sanitizers, a crash or a stray access fails it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command_fixture.h"
#include "core/checked.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "estimate_file_bytes.h"

namespace fs = std::filesystem;

namespace {

// A file whose records are whole gets its checksum right again, so that the
// mutation reaches the checks of the fields.
void FixWholeChecksum(Bytes& b)
{
    if (b.size() < 2 * kRecord || b.size() % kRecord != 0) return;
    FixChecksum(b);
}

std::string EstimateList_()
{
    std::string out;
    for (const TEstimate* e = EstimateList; e; e = e->Next) {
        out += FixedToStr(e->Name);
        out += e == CurrentEstimate ? "*" : "";
        out += e->Modified ? "+," : ",";
    }
    return out;
}

class EstimateFileFuzz : public TFileCommandFixture<> {
protected:
    EstimateFileFuzz() : TFileCommandFixture("qxz-") {}
};

TEST_F(EstimateFileFuzz, MutatedFilesAreLoadedSoundlyOrRefusedWithoutHarm)
{
    const std::vector<std::string> script = {
        "set auto off", "estcreate Seed", "dbselect cocomo_85", "estid S1", "estcomment seed estimate",
        "sced 1.2 90", "wsname 2 Lead", "wscost 2 0 8000", "wsstartpoint 1", "wsbreakage 3 20",
        "wsdelay 2 2 1.5", "rename Top", "acap high", "cplx (vh)", "subcomp A", "dsi 5000", "cm 20",
        "assessment b", "unfamiliar 0.5", "goto Top", "subcomp B", "wsfp 1 1 12", "wslang 3", "subcomp B1",
        "ndsi 700", "adsi 1400", "rqcost 4000", "goto B", "subcomp B2", "wsca 1 1 4", "wsdistrib 3 100 0 0 0 0 0 0 0 0 0 0 0",
        "mnunderstand =", "increment 4", "goto Top", "subcomp C", "dsi 300", "pact 10", "save seed"};
    for (const std::string& line : script) {
        CommandStuffer(line);
        ASSERT_EQ(LastError, -1) << line;
    }
    const Bytes seed = ReadBytes("seed.qes");
    ASSERT_EQ(seed.size() % kRecord, 0u);
    const std::size_t records = seed.size() / kRecord;

    std::mt19937 random(20261226u);
    const auto below = [&random](std::size_t n) { return n == 0 ? std::size_t{0} : std::size_t(random() % n); };
    const uint8_t edges[] = {0, 1, 2, 3, 5, 6, 7, 8, 0x2A, 0x7F, 0x80, 0xFE, 0xFF};
    int loaded = 0;
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Bytes b = seed;
        switch (below(6)) {
        case 0:  // bytes of the body changed
        case 1:
            for (std::size_t k = 1 + below(8); k > 0; --k) {
                const std::size_t at = below(b.size());
                b[at] = below(2) ? edges[below(sizeof edges)] : static_cast<uint8_t>(random());
            }
            break;
        case 2:  // cut anywhere
            b.resize(below(b.size() + 1));
            break;
        case 3: {  // a record dropped, doubled or moved
            const std::size_t r = 1 + below(records - 1);
            const Bytes rec(b.begin() + static_cast<std::ptrdiff_t>(r * kRecord),
                            b.begin() + static_cast<std::ptrdiff_t>((r + 1) * kRecord));
            const std::size_t to = below(records) * kRecord;
            if (below(2)) b.erase(b.begin() + static_cast<std::ptrdiff_t>(r * kRecord),
                                  b.begin() + static_cast<std::ptrdiff_t>((r + 1) * kRecord));
            if (to <= b.size()) b.insert(b.begin() + static_cast<std::ptrdiff_t>(to), rec.begin(), rec.end());
            break;
        }
        case 4:  // a tag or a length byte changed
            b[below(records) * kRecord + below(13)] = edges[below(sizeof edges)];
            b[108] = static_cast<uint8_t>(random());
            break;
        default:  // garbage after the end
            for (std::size_t k = below(3 * kRecord); k > 0; --k) b.push_back(static_cast<uint8_t>(random()));
            break;
        }
        if (below(10) < 7) FixWholeChecksum(b);
        WriteBytes("fz.qes", b);

        const std::string before = EstimateList_();
        TEstimate* const current = CurrentEstimate;
        side.Clear();
        ASSERT_NO_THROW(CommandStuffer("load fz"));
        if (CurrentEstimate == current) {
            // Refused: nothing changed.
            EXPECT_EQ(EstimateList_(), before);
            continue;
        }
        ++loaded;
        // Loaded: it can be calculated (a range fault is the exception
        // handler's, not a crash), written, saved and loaded again.
        ASSERT_NE(CurrentEstimate->Root, nullptr);
        try {
            bool failed = false;
            CalculateEstimate(failed);
        } catch (const QuorixError&) {
        }
        ASSERT_NO_THROW(CommandStuffer("write fzw"));
        ASSERT_NO_THROW(CommandStuffer("save fzs"));
        ASSERT_EQ(LastError, -1);
        ASSERT_NO_THROW(CommandStuffer("load fzs"));
        EXPECT_EQ(LastError, -1);
        // Back to a small list for the next round.
        for (int k = 0; k < 4 && EstimateList && EstimateList->Next; ++k)
            CommandStuffer("estdelete " + FixedToStr(EstimateList->Next->Name));
    }
    EXPECT_GT(loaded, 0) << "some mutations stay loadable";
}

}  // namespace
