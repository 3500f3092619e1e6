// The program's icon, drawn in code: a blue tile with a rising staircase of
// bars (effort growing with size) under a "Q".
#pragma once

#include <QPixmap>

QPixmap ProgramIconPixmap(int size);
