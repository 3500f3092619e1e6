// Drawing report pages of estimates built by command lines on the recording
// canvas (LeftMargin 15, LineGap 4, LineHeight 15, RightEdge 572), and
// looking at where their texts went. Without headers the header's y is -1.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "recording_canvas.h"
#include "report_fixture.h"

#include "core/state.h"
#include "core/store.h"
#include "engine/calculate.h"
#include "reports/report_pages.h"

inline constexpr TRect kScreenPage{0, 0, 572, 1000};

struct TDrawn {
    int16_t lastPage = 0;
    int16_t usedHeight = 0;
};

class PageFixture : public ReportFixture {
protected:
    // The page of the current estimate, calculated first when stale.
    TDrawn Draw(TRecordingCanvas& canvas, uint8_t code, int16_t page = 1, bool headers = false,
                const TRect& rect = kScreenPage)
    {
        if (CurrentEstimate->ResultsStale) {
            bool failed = false;
            CalculateEstimate(failed);
            EXPECT_FALSE(failed);
        }
        TDrawn d;
        DrawReportPage(CurrentEstimate, code, page, headers, rect.Right >= 1000, canvas, rect, d.lastPage,
                       d.usedHeight);
        return d;
    }

    // The text is drawn at y ending at x, or starting at x.
    static void ExpectEndsAt(const TRecordingCanvas& canvas, const std::string& text, int x, int y)
    {
        ExpectAt(canvas, text, x, y, true);
    }
    static void ExpectStartsAt(const TRecordingCanvas& canvas, const std::string& text, int x, int y)
    {
        ExpectAt(canvas, text, x, y, false);
    }
    static void ExpectAt(const TRecordingCanvas& canvas, const std::string& text, int x, int y, bool end)
    {
        std::vector<int> seen;
        for (const TCanvasOp& op : canvas.ops)
            if (op.kind == TCanvasOp::Text && op.text == text && op.y1 == y) {
                const int at = end ? op.x1 + op.x2 : op.x1;
                if (at == x) return;
                seen.push_back(at);
            }
        if (seen.empty())
            ADD_FAILURE() << "\"" << text << "\" not drawn at y " << y;
        else
            ADD_FAILURE() << "\"" << text << "\" at y " << y << (end ? " ends at " : " starts at ") << seen.front()
                          << ", not " << x;
    }

    // The numbers with a decimal point in the texts, commas removed, in the
    // order they stand: how a page and a text report are held side by side.
    static std::vector<std::string> Decimals(const std::vector<std::string>& texts)
    {
        static const std::regex number(R"(-?[0-9][0-9,]*\.[0-9]+)");
        std::vector<std::string> out;
        for (const std::string& t : texts)
            for (auto it = std::sregex_iterator(t.begin(), t.end(), number); it != std::sregex_iterator(); ++it) {
                std::string n = it->str();
                std::erase(n, ',');
                out.push_back(n);
            }
        return out;
    }
    // The texts drawn below y, in the order drawn.
    static std::vector<std::string> TextsBelow(const TRecordingCanvas& canvas, int y)
    {
        std::vector<std::string> out;
        for (const TCanvasOp& op : canvas.ops)
            if (op.kind == TCanvasOp::Text && op.y1 > y) out.push_back(op.text);
        return out;
    }
    // The pages of a text report file, each without its five header lines.
    static std::vector<std::vector<std::string>> ReportPages(const std::string& text)
    {
        std::vector<std::vector<std::string>> pages;
        std::size_t start = 0;
        int header = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 2;
            std::erase(line, '\f');
            if (line.rfind(" Quorix ", 0) == 0 && line.find("Page:") != std::string::npos) {
                pages.emplace_back();
                header = 5;
            }
            if (header > 0) {
                --header;
                continue;
            }
            if (!pages.empty()) pages.back().push_back(line);
        }
        return pages;
    }

    // Every page of the code holds the figures with a decimal point of the
    // same page of the text report that the PRINT line writes to
    // figures.rep, in the same order and rounding; extra: figures a page
    // adds at the end of its first page.
    void ExpectFiguresOfTheText(uint8_t code, const std::string& print, std::size_t extra = 0)
    {
        ASSERT_EQ(Run(print + " figures.rep"), -1);
        const auto text = ReportPages(Read(dir / "figures.rep"));
        ASSERT_FALSE(text.empty());
        for (std::size_t page = 1; page <= text.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            TRecordingCanvas canvas;
            const TDrawn d = Draw(canvas, code, static_cast<int16_t>(page));
            EXPECT_EQ(static_cast<std::size_t>(d.lastPage), text.size());
            std::vector<std::string> drawn = Decimals(TextsBelow(canvas, -1));
            const std::vector<std::string> written = Decimals(text[page - 1]);
            if (page == 1 && extra > 0) {
                ASSERT_GE(drawn.size(), extra);
                drawn.resize(drawn.size() - extra);
            }
            EXPECT_EQ(drawn, written);
            EXPECT_FALSE(written.empty());
        }
    }

    // The two-increment case of the schedule: COCOMO_85, organic, two leaves
    // of 10,000 DSI in increments 1 and 2, breakage 0, start point SDR,
    // milestone SDR, no delays; every phase costs 1000 a month, so costs in
    // thousands equal the efforts.
    void BuildTwoIncrements()
    {
        RunAll({"dbselect cocomo_85", "mode organic", "rqcost 1000", "pdcost 1000", "ddcost 1000", "ctcost 1000",
                "itcost 1000", "subcomponent A", "dsi 10000", "comp B", "dsi 10000", "increment 2",
                "wsstartpoint 0", "wsmilestone 2 0", "wsbreakage 2 0"});
    }
    // One component of 10,000 DSI, organic, at 1000 a month.
    void BuildOneComponent()
    {
        RunAll({"dbselect cocomo_85", "mode organic", "rqcost 1000", "pdcost 1000", "ddcost 1000", "ctcost 1000",
                "itcost 1000", "dsi 10000"});
    }
};
