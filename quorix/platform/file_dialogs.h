// Open and save file dialogs. Tests install TFakeFileDialogs with the
// answers the user would give.
#pragma once

#include <deque>
#include <string>
#include <vector>

struct TFileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    std::string title;
    // Filter in the dialog's notation, e.g. "Estimates (*.qes);;All files (*)".
    std::string filter;
    std::string defaultExt;   // without the ".", added when the name has none
    std::string initialDir;
    std::string fileName;     // proposed name in, chosen name out
};

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // Runs the dialog; true with request.fileName set when the user chose a
    // file, false (request unchanged) when cancelled.
    virtual bool Execute(TFileDialogRequest& request) = 0;
};

TFileDialogs& FileDialogs();
void InstallFileDialogs(TFileDialogs* dialogs);

class TQtFileDialogs : public TFileDialogs {
public:
    bool Execute(TFileDialogRequest& request) override;
};

class TFakeFileDialogs : public TFileDialogs {
public:
    bool Execute(TFileDialogRequest& request) override;

    std::vector<TFileDialogRequest> asked;  // as they came in
    std::deque<std::string> answers;        // next chosen names; empty: cancelled
};
