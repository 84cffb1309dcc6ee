// Saving and loading through the menu commands, and their failures as the user sees them.

#include "EditorFixture.h"

#include "MapFile.h"
#include "TQtDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace
{

// Gives back an empty vector when the file cannot be opened, so a missing file never equals the
// bytes of a built map file.
std::vector<std::uint8_t> ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// Creates or truncates the file and writes the bytes as they are; the assertion ends only this
// helper, and the calling test goes on.
void WriteAll(const QString &path, const std::vector<std::uint8_t> &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
}

/// A document no editing rule can make: reserved bytes set, odd flags, players anywhere.
TMapDocument UnusualDocument()
{
    // The cell writes below go around the placing methods, so a round trip must keep reserved
    // bytes, a CanDestroy of 7 and a negative ObjectIndex byte for byte.
    TMapDocument document;
    document.PlaceGround(0, 0, 3);
    document.PlaceBuilding(3, 5, 2);
    document.PlaceBox(14, 12, 1);
    document.FMap[7][7].Reserved[0] = 0xAB;
    document.FMap[7][7].Reserved[1] = 0xCD;
    document.FMap[2][9].CanDestroy = 7;
    document.FMap[5][1].ObjectIndex = -4;
    document.SetPlayerStart(0, 4, 6);
    document.SetPlayerStart(1, 14, 12);
    return document;
}

/// The window on the application's own dialogs, with a scratch folder for files.
class FileTest : public EditorTest
{
protected:
    QTemporaryDir Folder;

    void SetUp() override
    {
        // The scratch folder is checked before the window is built, so a failed temporary folder
        // stops the test before any file command runs.
        ASSERT_TRUE(Folder.isValid());
        EditorTest::SetUp();
    }

    QString InFolder(const QString &name) const { return Folder.filePath(name); }

    void Load(const QString &path)
    {
        // The fake dialog's answer is set before the menu action fires, because the load command
        // asks the dialog for its name while it runs.
        Dialogs.OpenAnswer = path;
        Form->MLoadMap->trigger();
    }
    void Save(const QString &path)
    {
        Dialogs.SaveAnswer = path;
        Form->MSaveMap->trigger();
    }
    /// Puts `document` into the window the way a user would: through a file.
    void LoadDocument(const TMapDocument &document)
    {
        const QString path = InFolder(QStringLiteral("fixture.map"));
        // The file is built by BuildMapFile, not by the editor, so the load path is the only
        // editor code this fixture relies on.
        WriteAll(path, BuildMapFile(document).Bytes);
        Load(path);
        ASSERT_EQ(Form->Document(), document);
        // Information messages from loading the fixture are dropped, so a test's checks see only
        // the messages of its own steps.
        Dialogs.Informations.clear();
    }
};

TEST_F(FileTest, SaveThenLoadReproducesTheDocumentByteForByte)
{
    const TMapDocument original = UnusualDocument();
    LoadDocument(original);

    Save(InFolder(QStringLiteral("round.map")));
    // N2 has to leave an empty document; otherwise the reload below could pass without reading the
    // file.
    Form->N2->trigger();
    ASSERT_EQ(Form->Document(), TMapDocument{});
    // The save was asked as "round.map" but is read back as "round.Map", so this also checks the
    // extension rewrite.
    Load(InFolder(QStringLiteral("round.Map")));

    EXPECT_EQ(Form->Document().Image(), original.Image());
    // The saved bytes equal BuildMapFile's output, so the menu save and BuildMapFile encode a
    // document the same way.
    EXPECT_EQ(ReadAll(InFolder(QStringLiteral("round.Map"))), BuildMapFile(original).Bytes);
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

// The rate is shown before the disk is touched; the file appears once the box is closed.
TEST_F(FileTest, SaveShowsTheRateThenWritesTheTargetWithMapExtension)
{
    const struct
    {
        const char *chosen;
        const char *written;
    } cases[] = {{"a.map", "a.Map"}, {"b", "b.Map"}, {"c.old.map", "c.old.Map"}, {"d.", "d.Map"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString target = InFolder(QLatin1StringView(c.written));
        // Starts as true, so a rate box that is never shown also fails the check below.
        bool existedWhileOpen = true;
        // The callback runs while the rate box is open; the file must not exist yet, so the write
        // comes after the box closes.
        Dialogs.WhileInformationOpen = [&] { existedWhileOpen = QFile::exists(target); };
        Dialogs.Informations.clear();
        Save(InFolder(QLatin1StringView(c.chosen)));
        EXPECT_EQ(Dialogs.Informations, QStringList{QStringLiteral("Stream Compression Rate: 1 %")});
        EXPECT_FALSE(existedWhileOpen);
        EXPECT_EQ(ReadAll(target), BuildMapFile(TMapDocument{}).Bytes);
    }
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

TEST_F(FileTest, SaveReplacesAnExistingMapWithoutAsking)
{
    const QString target = InFolder(QStringLiteral("old.Map"));
    WriteAll(target, BuildMapFile(UnusualDocument()).Bytes);
    Save(InFolder(QStringLiteral("old.map")));
    // The old unusual map is overwritten with the empty document, and the only box shown is the
    // rate box.
    EXPECT_EQ(ReadAll(target), BuildMapFile(TMapDocument{}).Bytes);
    EXPECT_EQ(Dialogs.Informations.size(), 1);
}

// Each failure reaches the error box with its full stop, and neither the document nor the
// files change.
TEST_F(FileTest, FailuresShowTheirMessageWithAFullStopAndChangeNothing)
{
    const TMapDocument before = UnusualDocument();
    LoadDocument(before);
    const QString missing = InFolder(QStringLiteral("none.map"));
    const QString raw = InFolder(QStringLiteral("raw.map"));
    const TMapImage image = before.Image();
    // An uncompressed image written as a file; the load must reject it as not being a map stream.
    WriteAll(raw, {image.begin(), image.end()});
    std::vector<std::uint8_t> damaged = BuildMapFile(before).Bytes;
    // Flipping the low bit of the last byte damages the stream's tail, which the load must report
    // as an error.
    damaged.back() ^= 0x01;
    const QString bad = InFolder(QStringLiteral("bad.map"));
    WriteAll(bad, damaged);
    // The "gone" subfolder is never created, so creating the file fails.
    const QString noFolder = InFolder(QStringLiteral("gone/x.map"));

    const struct
    {
        const char *what;
        std::function<void()> run;
        QString message;
    } cases[] = {
        {"load a name that does not exist", [&] { Load(missing); },
         QStringLiteral("Cannot open file %1.").arg(missing)},
        {"load a raw image", [&] { Load(raw); }, QStringLiteral("error.")},
        {"load a damaged checksum", [&] { Load(bad); }, QStringLiteral("error.")},
        {"save into a missing folder", [&] { Save(noFolder); },
         QStringLiteral("Cannot create file %1.").arg(InFolder(QStringLiteral("gone/x.Map")))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on each run, so every case must add exactly one message of its own.
        Dialogs.Criticals.clear();
        c.run();
        EXPECT_EQ(Dialogs.Criticals, QStringList{c.message});
        EXPECT_EQ(Form->Document(), before);
    }
    // Only fixture.map, raw.map and bad.map are left: neither a failed load nor a failed save
    // leaves a file behind.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(ReadAll(bad), damaged);
}

TEST_F(FileTest, CancellingEitherDialogChangesNothing)
{
    // An edit first, so that any reset or reload would show in the comparison with the document.
    Press(100, 100);
    const TMapDocument before = Form->Document();
    // Empty answers stand for a cancelled dialog; each dialog is still shown once.
    Dialogs.OpenAnswer.clear();
    Dialogs.SaveAnswer.clear();
    Form->MLoadMap->trigger();
    Form->MSaveMap->trigger();
    EXPECT_EQ(Dialogs.OpenRuns, 1);
    EXPECT_EQ(Dialogs.SaveRuns, 1);
    EXPECT_EQ(Form->Document(), before);
    EXPECT_TRUE(Dialogs.Informations.isEmpty());
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
    EXPECT_TRUE(QDir(Folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The real file dialog: its settings, what a user's choice gives back, and where the next
// dialog opens.
TEST(RealFileDialogTest, ReturnsTheChosenNameExistingOrNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("new.map"));
    TQtDialogs dialogs;
    const struct
    {
        QFileDialog::AcceptMode mode;
        std::function<QString()> run;
    } cases[] = {
        {QFileDialog::AcceptSave, [&] { return dialogs.GetSaveFileName(nullptr); }},
        {QFileDialog::AcceptOpen, [&] { return dialogs.GetOpenFileName(nullptr); }},
    };
    QStringList openedIn;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        QStringList filters;
        bool confirmsOverwrite = true;
        // The zero-delay timer fires inside the modal dialog's event loop, after the dialog has
        // been shown.
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(widget);
                // Only a visible file dialog is handled; other top-level widgets are skipped.
                if (!dialog || !dialog->isVisible())
                    continue;
                EXPECT_EQ(dialog->acceptMode(), c.mode);
                filters = dialog->nameFilters();
                confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                openedIn << dialog->directory().absolutePath();
                dialog->selectFile(chosen);
                static_cast<QDialog *>(dialog)->accept();
            }
        });
        // The chosen name comes back although the file does not exist, in both save and open
        // modes.
        EXPECT_EQ(c.run(), chosen);
        EXPECT_EQ(filters, QStringList{QStringLiteral("地图文件 (*.map)")});
        EXPECT_FALSE(confirmsOverwrite);
        EXPECT_FALSE(QFile::exists(chosen));
    }
    ASSERT_EQ(openedIn.size(), 2);
    EXPECT_NE(openedIn[0], QDir(folder.path()).absolutePath());
    // The second dialog opens in the folder of the first choice, so the dialogs object keeps the
    // last folder between calls.
    EXPECT_EQ(openedIn[1], QDir(folder.path()).absolutePath());
}

TEST(RealFileDialogTest, CancelGivesNoName)
{
    TQtDialogs dialogs;
    // Rejecting the visible dialog is the user's cancel; the save dialog then gives back an empty
    // name.
    QTimer::singleShot(0, [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                dialog->reject();
    });
    EXPECT_TRUE(dialogs.GetSaveFileName(nullptr).isEmpty());
}

} // namespace
