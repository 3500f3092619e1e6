// The Software Understanding worksheet for maintenance, of the component window's Maint. page.
#pragma once

#include "ui/worksheets/adapt_worksheet.h"

class TMNSUAdaptForm : public TAdaptWorksheet {
    Q_OBJECT
public:
    explicit TMNSUAdaptForm(QWidget* owner = nullptr);
};

// The open worksheet; nil while it is closed.
extern TMNSUAdaptForm* MNSUAdaptForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunMNSUAdaptForm(QWidget* owner);
