// The Software Understanding worksheet of the component window's Adaptation page.
#pragma once

#include "ui/worksheets/adapt_worksheet.h"

class TSUAdaptForm : public TAdaptWorksheet {
    Q_OBJECT
public:
    explicit TSUAdaptForm(QWidget* owner = nullptr);
};

// The open worksheet; nil while it is closed.
extern TSUAdaptForm* SUAdaptForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunSUAdaptForm(QWidget* owner);
