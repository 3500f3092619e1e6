// The Assessment and Assimilation worksheet of the component window's Adaptation page.
#pragma once

#include "ui/worksheets/adapt_worksheet.h"

class TAAAdaptForm : public TAdaptWorksheet {
    Q_OBJECT
public:
    explicit TAAAdaptForm(QWidget* owner = nullptr);
};

// The open worksheet; nil while it is closed.
extern TAAAdaptForm* AAAdaptForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunAAAdaptForm(QWidget* owner);
