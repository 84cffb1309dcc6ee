// A file dropped on the window loads as the File menu's load does with that file chosen.

#include "EditorFixture.h"

#include "MapFile.h"
#include "TDXDraw.h"
#include "TDXTimer.h"

#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <tuple>

namespace
{

class DropTest : public EditorTest
{
protected:
    QTemporaryDir Folder;

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString WriteMap(const QString &name, const TMapDocument &document)
    {
        const auto bytes = BuildMapFile(document).Bytes;
        return WriteFile(name, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    }

    /// Drags `urls` onto the field and lets go, through the window as the window system
    /// delivers a drag from another program; returns whether the window took the drop.
    bool Drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = InWindow(300, 260);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form->windowHandle(), &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form->windowHandle(), &drop);
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    /// What a command left: the map, every box shown, the steps it added.
    template <typename Command> std::tuple<TMapDocument, QStringList, std::size_t> Outcome(Command command)
    {
        Dialogs.Informations.clear();
        Dialogs.Criticals.clear();
        const std::size_t steps = Form->History().UndoCount();
        command();
        return {Form->Document(), Dialogs.Informations + Dialogs.Criticals, Form->History().UndoCount() - steps};
    }
};

// Each drop is compared with the menu's load of the file it should load, from the same map.
TEST_F(DropTest, ADropLoadsTheFirstFileAsTheMenuDoes)
{
    ASSERT_TRUE(Folder.isValid());
    TMapDocument map;
    map.PlaceBuilding(4, 4, 3);
    map.SetPlayerStart(1, 14, 0);
    const QString good = WriteMap(QStringLiteral("good.Map"), map);
    const QString bad = WriteFile(QStringLiteral("bad.Map"), QByteArray("not a map at all"));
    const QString missing = Folder.filePath(QStringLiteral("missing.Map"));
    const struct
    {
        const char *name;
        QList<QUrl> dropped;
        QString loaded;
        bool loadsMap; ///< else the map stays and an error box shows
    } cases[] = {
        {"a map", {QUrl::fromLocalFile(good)}, good, true},
        {"not a map", {QUrl::fromLocalFile(bad)}, bad, false},
        {"gone before the load", {QUrl::fromLocalFile(missing)}, missing, false},
        {"several: the first", {QUrl::fromLocalFile(bad), QUrl::fromLocalFile(good)}, bad, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form->N2->trigger();
        const auto byDrop = Outcome([&] { EXPECT_TRUE(Drop(c.dropped)); });
        Form->N2->trigger();
        const auto byMenu = Outcome([&] {
            Dialogs.OpenAnswer = c.loaded;
            Form->MLoadMap->trigger();
        });
        EXPECT_EQ(byDrop, byMenu);
        EXPECT_EQ(std::get<0>(byDrop), c.loadsMap ? map : TMapDocument{});
        EXPECT_EQ(std::get<1>(byDrop).isEmpty(), c.loadsMap);
        EXPECT_EQ(Dialogs.OpenRuns, int(&c - cases) + 1) << "a drop runs no open dialog";
    }
}

// No change, and the drop is refused, for what is not a local file and while a box is open.
TEST_F(DropTest, RefusedDrops)
{
    ASSERT_TRUE(Folder.isValid());
    TMapDocument map;
    map.PlaceGround(1, 1, 3);
    const QString good = WriteMap(QStringLiteral("good.Map"), map);
    EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.org/good.Map"))}));
    EXPECT_FALSE(Drop({}));

    QMessageBox box(QMessageBox::Information, QStringLiteral("地图编辑器"), QStringLiteral("text"), QMessageBox::Ok,
                    Form.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_FALSE(Drop({QUrl::fromLocalFile(good)}));
    box.close();
    EXPECT_EQ(Form->Document(), TMapDocument{});
    EXPECT_EQ(Form->History().UndoCount(), 0u);
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());

    // The program the file came from stays the active one, and the frame timer ticks only
    // while the editor is: the drop itself shows the map.
    Form->DXTimer->SetEnabled(false);
    const QImage before = Form->DXDraw->Presented().copy();
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(good)}));
    EXPECT_EQ(Form->Document(), map);
    const QImage shown = Form->DXDraw->Presented().copy();
    EXPECT_NE(shown, before);
    Form->DXTimerTimer(0);
    EXPECT_EQ(Form->DXDraw->Presented(), shown);
}

} // namespace
