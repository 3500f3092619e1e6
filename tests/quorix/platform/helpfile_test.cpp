// The help file that ships with the program: every topic the program asks
// for is there, the help names the words of the command language and the
// cost drivers of the built-in models, and the viewer finds the copy that the
// build puts beside the programs.
#include "command/keywords.h"
#include "models/builtin_models.h"
#include "platform/help_viewer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kShippedHelp = std::string(QX_TEST_DATA) + "/../../quorix/app/quorix.HLP";

// Help > Contents (and F1 on that menu item) shows the first topic.
constexpr int32_t kContentsContext = 14001;

std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> r;
    for (int32_t c = first; c <= last; ++c) r.push_back(c);
    return r;
}

// Every help context the program asks for: the dispatcher (1 for every
// command, 68 for HELP without one topic word), the menus, fields and pages
// of the estimate window, the increment button of the component window, the
// Cost Driver Editor and the worksheets.
std::vector<int32_t> ContextsAskedFor()
{
    std::vector<int32_t> asked = {1, 68, 1090, 2004, 11011, 14099, 20001, 20002, 22000, 24000, 24001,
                                  25000, 26000, 27000, 28001, 30100, 30200, 30300, 30400, 30500, 30600, 30700};
    for (const auto& range : {Range(1001, 1019), Range(1050, 1061), Range(11000, 11009), Range(12000, 12006),
                              Range(13000, 13005), Range(13007, 13009), Range(13013, 13019), Range(14000, 14004),
                              Range(21000, 21008), Range(23000, 23005)})
        asked.insert(asked.end(), range.begin(), range.end());
    return asked;
}

std::vector<THelpTopic> ShippedTopics()
{
    std::ifstream in(kShippedHelp, std::ios::binary);
    EXPECT_TRUE(in) << kShippedHelp;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHelpFile(text.str());
}

std::map<int32_t, THelpTopic> ByContext(const std::vector<THelpTopic>& topics)
{
    std::map<int32_t, THelpTopic> map;
    for (const auto& t : topics) {
        EXPECT_TRUE(map.emplace(t.context, t).second) << "context " << t.context << " has two topics";
    }
    return map;
}

// The words of a text: letters, digits and "?" (a command of its own).
std::set<std::string> Words(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '?') {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

TEST(HelpFileTest, EveryContextTheProgramAsksForHasATopicAndTheContentsComeFirst)
{
    const auto topics = ShippedTopics();
    ASSERT_FALSE(topics.empty());
    EXPECT_EQ(topics.front().context, kContentsContext);
    const auto map = ByContext(topics);
    for (int32_t context : ContextsAskedFor()) {
        const auto it = map.find(context);
        ASSERT_NE(it, map.end()) << "no topic for help context " << context;
        EXPECT_FALSE(it->second.title.empty()) << context;
        EXPECT_FALSE(it->second.text.empty()) << context;
    }
}

TEST(HelpFileTest, TheCommandLanguageTopicNamesEveryCommandWord)
{
    const auto map = ByContext(ShippedTopics());
    ASSERT_TRUE(map.count(1));
    const auto words = Words(map.at(1).text);
    for (int16_t entry = 1; entry <= KeywordCount; ++entry) {
        if (!KeywordInClass(KeywordTable[entry], CommandClass)) continue;
        const std::string name = KeywordName(entry);
        EXPECT_TRUE(words.count(name)) << name << " is not described";
    }
}

TEST(HelpFileTest, EachCostDriverTopicNamesTheDriverOfItsSlot)
{
    TCalcModel* models = BuildBuiltInModels();
    ASSERT_NE(models, nullptr);
    std::map<std::string, const TCalcModel*> byName;
    for (TCalcModel* m = models; m; m = m->Next) byName[std::string(m->Name, kModelNameLength)] = m;
    const TCalcModel* cocomo85 = byName.at("COCOMO_85   ");
    const TCalcModel* cocomoII = byName.at("COCOMO_II.97");
    const TCalcModel* early = byName.at("Early_Design");

    // Context, model, slot: the Cost Driver Editor's help of each driver slot
    // that a built-in model shows under a name of its own.
    struct Case {
        int32_t context;
        const TCalcModel* model;
        int slot;
    };
    std::vector<Case> cases;
    for (int slot = 0; slot <= 18; ++slot) cases.push_back({1001 + slot, cocomo85, slot});
    for (int i = 0; i <= 5; ++i) cases.push_back({1051 + 2 * i, cocomoII, 19 + i});
    for (int i = 0; i <= 4; ++i) cases.push_back({1052 + 2 * i, early, 29 + i});

    const auto map = ByContext(ShippedTopics());
    for (const Case& c : cases) {
        ASSERT_TRUE(map.count(c.context)) << c.context;
        const auto title = Words(map.at(c.context).title);
        EXPECT_TRUE(title.count(c.model->DriverNames[c.slot])) << c.context << " " << c.model->DriverNames[c.slot];
        EXPECT_TRUE(title.count(c.model->DriverKeywords[c.slot]))
            << c.context << " " << c.model->DriverKeywords[c.slot];
    }
    while (models) {
        TCalcModel* next = models->Next;
        delete models;
        models = next;
    }
}

TEST(HelpFileTest, TheViewerFindsTheCopyInTheProgramsDataFolder)
{
    // A working folder without the file, so that only the copy in the
    // program's data folder can be found, as when the program starts elsewhere.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    const auto map = ByContext(ShippedTopics());
    THelpViewer viewer;
    viewer.SetHelpFile("quorix.HLP");
    for (int32_t context : {1001, 30700}) {
        viewer.ShowContext(context);
        EXPECT_EQ(viewer.ShownText(), map.at(context).title + "\n\n" + map.at(context).text) << context;
    }
    viewer.ShowContents();
    EXPECT_EQ(viewer.ShownText(), map.at(kContentsContext).title + "\n\n" + map.at(kContentsContext).text);
    viewer.Quit();
    QDir::setCurrent(before);
}
