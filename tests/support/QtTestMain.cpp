#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widgets need a QApplication for the whole run. CTest's discovery runs the program without
// the test environment, so fall back to the offscreen platform when none is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Closing an editor with unsaved changes puts the map in the Trash: never the Trash of
    // the person running the tests, nor of the programs the tests start.
    const QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
