// The Programmer Unfamiliarity worksheet of the component window's Adaptation page.
#pragma once

#include "ui/worksheets/adapt_worksheet.h"

class TUNFMAdaptForm : public TAdaptWorksheet {
    Q_OBJECT
public:
    explicit TUNFMAdaptForm(QWidget* owner = nullptr);
};

// The open worksheet; nil while it is closed.
extern TUNFMAdaptForm* UNFMAdaptForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunUNFMAdaptForm(QWidget* owner);
