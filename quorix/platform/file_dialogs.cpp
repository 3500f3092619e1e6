/*
 * Passes a file request to the installed dialogs, the Qt ones by default or after installing null.
 * Both versions write the chosen name back into the request and leave it unchanged on cancel.
 */
#include "platform/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {
TQtFileDialogs qtDialogs;
TFileDialogs* installed = &qtDialogs;
}  // namespace

TFileDialogs& FileDialogs() { return *installed; }
void InstallFileDialogs(TFileDialogs* dialogs) { installed = dialogs ? dialogs : &qtDialogs; }

bool TQtFileDialogs::Execute(TFileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDir), QString::fromStdString(request.filter));
    dialog.setAcceptMode(request.kind == TFileDialogRequest::Save ? QFileDialog::AcceptSave
                                                                  : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dialog.setFileMode(request.kind == TFileDialogRequest::Save ? QFileDialog::AnyFile
                                                                : QFileDialog::ExistingFile);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    // An accepted dialog without a selection counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    request.fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

bool TFakeFileDialogs::Execute(TFileDialogRequest& request)
{
    // Copied before the answer is filled in, so the record keeps the proposed name.
    asked.push_back(request);
    // Running out of answers acts as a cancel; otherwise each call uses up one.
    if (answers.empty()) return false;
    request.fileName = answers.front();
    answers.pop_front();
    return true;
}
