// Scripts of command lines whose PRINT lines write reports into files of the
// test's folder, compared byte for byte with the expected files next to the
// script. A report that differs is kept in the temporary folder for a look.
#pragma once

#include <string>
#include <vector>

#include "report_fixture.h"

struct TReportScript {
    const char* script;
    std::vector<const char*> outputs;
    const char* shows;
};

inline void PrintTo(const TReportScript& c, std::ostream* os) { *os << c.script; }

inline std::string ScriptTestName(const ::testing::TestParamInfo<TReportScript>& info)
{
    std::string name = info.param.script;
    return name.substr(0, name.find('.'));
}

class ReportScriptTest : public ReportFixture, public ::testing::WithParamInterface<TReportScript> {
protected:
    static fs::path DataDir() { return fs::path(QX_TEST_DATA) / "reports2"; }

    void RunAndCompare()
    {
        const TReportScript& c = GetParam();
        SCOPED_TRACE(c.shows);
        RunScript(DataDir() / c.script);
        EXPECT_TRUE(side.boxes.empty()) << side.boxes.front().text;
        for (const char* name : c.outputs) {
            const std::string expected = Read(DataDir() / name);
            const std::string actual = Read(dir / name);
            EXPECT_FALSE(expected.empty()) << name;
            if (actual != expected) {
                const fs::path kept = fs::temp_directory_path() / (std::string("quorix-actual-") + name);
                Write(kept, actual);
                ADD_FAILURE() << name << " differs from the expected report; what was written is in " << kept;
            }
        }
    }
};
