// Help: our own small viewer in place of the help engine. The help file is
// plain text; a line "@@ <context> <title>" begins a topic and the lines up
// to the next such line are its text. The first topic is the contents.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTextBrowser;

struct THelpTopic {
    int32_t context = 0;
    std::string title;
    std::string text;
};

// The topics of a help file's text, in file order.
std::vector<THelpTopic> ParseHelpFile(const std::string& text);

class THelpEngine {
public:
    virtual ~THelpEngine() = default;
    virtual void SetHelpFile(const std::string& fileName) = 0;
    virtual void ShowContext(int32_t context) = 0;
    virtual void ShowContents() = 0;
    // The search with an empty key: every topic by its title, to choose from.
    virtual void ShowIndex() = 0;
    // The program no longer needs help (the end of the program).
    virtual void Quit() = 0;
};

THelpEngine& HelpEngine();
void InstallHelpEngine(THelpEngine* engine);

class THelpViewer : public THelpEngine {
public:
    THelpViewer();
    ~THelpViewer() override;
    // Looked for as given, then in the program's data folder.
    void SetHelpFile(const std::string& fileName) override;
    void ShowContext(int32_t context) override;
    void ShowContents() override;
    // Each title is a link to its topic.
    void ShowIndex() override;
    void Quit() override;

    // What the viewer shows now (title line, blank line, text).
    std::string ShownText() const;
    // Follows the link of the index entry to the topic of that context.
    void ChooseIndexEntry(int32_t context);
    bool Visible() const;

private:
    bool Load();
    void Show(const std::string& title, const std::string& text);

    std::string fileName_;
    bool loaded_ = false;
    std::vector<THelpTopic> topics_;
    std::unique_ptr<QTextBrowser> view_;
};

class TFakeHelpEngine : public THelpEngine {
public:
    void SetHelpFile(const std::string& fileName) override { helpFile = fileName; }
    void ShowContext(int32_t context) override { contexts.push_back(context); }
    void ShowContents() override { ++contentsShown; }
    void ShowIndex() override { ++indexShown; }
    void Quit() override { quit = true; }

    std::string helpFile;
    std::vector<int32_t> contexts;
    int contentsShown = 0;
    int indexShown = 0;
    bool quit = false;
};
