// The application object's default handling of exceptions, and the error box's text.
//
// This program runs on the editor's own application object instead of a plain one.

#include "EditorFixture.h"

#include "ExceptionBox.h"
#include "TMapEditApplication.h"

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

namespace
{

// Set by main before any test runs; it points at the fake dialogs the application object was built
// with, so the tests can read which error boxes that object showed.
TFakeDialogs *ApplicationDialogs = nullptr;

// The three types sit above QEvent::User so that none can clash with Qt's own event types.
const QEvent::Type ThrowStd = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type ThrowOther = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type Count = static_cast<QEvent::Type>(QEvent::User + 3);

/// An object whose handlers fail on demand.
class TFailingObject : public QObject
{
public:
    int Counted = 0;

protected:
    // Every other type, and Count after it is tallied, goes on to QObject::event, so the object's
    // default handling stays in place.
    bool event(QEvent *event) override
    {
        if (event->type() == ThrowStd)
            throw std::runtime_error("Cannot open file /x/a.map");
        if (event->type() == ThrowOther)
            throw 42;
        if (event->type() == Count)
            ++Counted;
        return QObject::event(event);
    }
};

TEST(ApplicationTest, ExceptionLeavingAHandlerIsShownAndTheLoopGoesOn)
{
    // Drops boxes left by earlier tests, so the comparison sees only the two raised here.
    ApplicationDialogs->Criticals.clear();
    TFailingObject object;
    // The events are queued in this order: a std exception, a count, a non-std throw, a count. Two
    // boxes in that order and a tally of 2 show that each throw ends only its own event and the
    // loop still delivers the events queued after it.
    for (QEvent::Type type : {ThrowStd, Count, ThrowOther, Count})
        QCoreApplication::postEvent(&object, new QEvent(type));
    QCoreApplication::processEvents();
    EXPECT_EQ(ApplicationDialogs->Criticals,
              (QStringList{QStringLiteral("Cannot open file /x/a.map."), QStringLiteral("Unknown error.")}));
    EXPECT_EQ(object.Counted, 2);
}

// A full stop is added only when the last character sorts after '.': 'p', '/' and the CJK
// character get one, while '.', '!' and '-' sort at or before it and get none.
TEST(ErrorTextTest, FullStopOnlyAfterCharactersSortingAfterIt)
{
    const struct
    {
        QString message;
        QString shown;
    } cases[] = {
        {QStringLiteral("error"), QStringLiteral("error.")},
        {QStringLiteral("Cannot open file /x/a.map"), QStringLiteral("Cannot open file /x/a.map.")},
        {QStringLiteral("done."), QStringLiteral("done.")},
        {QStringLiteral("what!"), QStringLiteral("what!")},
        {QStringLiteral("a-"), QStringLiteral("a-")},
        {QStringLiteral("v1/"), QStringLiteral("v1/.")},
        {QStringLiteral("文件"), QStringLiteral("文件.")},
        {QString(), QString()},
    };
    // The streamed message names the case that failed.
    for (const auto &c : cases)
        EXPECT_EQ(ErrorText(c.message), c.shown) << c.message.toStdString();
}

} // namespace

// As the shared test main does: discovery runs the program without the test environment.
int main(int argc, char **argv)
{
    // An offscreen platform is set only when none is given, so a platform chosen in the
    // environment still wins; it must be set before the application object is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dialogs are declared before the application, so they are destroyed after it.
    TFakeDialogs dialogs;
    ApplicationDialogs = &dialogs;
    TMapEditApplication application(argc, argv, dialogs);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
