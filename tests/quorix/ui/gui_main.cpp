// GoogleTest main with the application object the widgets need, on the
// offscreen platform unless the environment chose another.
#include "platform/exception_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TQuorixApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
