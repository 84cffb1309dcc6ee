#include <QApplication>

#include <gtest/gtest.h>

// Widgets need a QApplication for the whole run. CTest's discovery runs the program without
// the test environment, so fall back to the offscreen platform when none is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
