// The Programmer Unfamiliarity worksheet for maintenance, of the component window's Maint. page.
#pragma once

#include "ui/worksheets/adapt_worksheet.h"

class TMNUNFMAdaptForm : public TAdaptWorksheet {
    Q_OBJECT
public:
    explicit TMNUNFMAdaptForm(QWidget* owner = nullptr);
};

// The open worksheet; nil while it is closed.
extern TMNUNFMAdaptForm* MNUNFMAdaptForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunMNUNFMAdaptForm(QWidget* owner);
