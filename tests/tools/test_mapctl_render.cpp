#include "FieldDrawing.h"

#include "MapFile.h"
#include "MapctlProcess.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MapctlRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(MAPCTL_PATH))) << QStringLiteral(MAPCTL_PATH).toStdString();
        Doc.FillGround(1, 5);
        Doc.ApplyTool(3, 5, 1, 2);
        Doc.ApplyTool(6, 0, 1, 4);
        Doc.ApplyTool(7, 6, 2, 1);
        Doc.SetPlayerStart(1, 14, 12);
        WriteFileWithoutLoss(Path("a.map").toStdString(), BuildMapFile(Doc).Bytes);
    }
    static void SetUpTestSuite()
    {
        Images = TDXImageList::FromSheetTable();
        Images->Prepare(QImage::Format_RGB32);
    }
    static void TearDownTestSuite() { Images.reset(); }

    QString Path(const char *name) const { return Dir.filePath(QString::fromLatin1(name)); }

    static inline std::unique_ptr<TDXImageList> Images;
    QTemporaryDir Dir;
    TMapDocument Doc;
};

TEST_F(MapctlRender, WritesTheFieldAsTheEditorDrawsIt)
{
    struct Case
    {
        QStringList Flags;
        TFieldOptions Options;
    };
    const Case cases[] = {
        {{}, {false, false}},
        {{QStringLiteral("--grid")}, {true, false}},
        {{QStringLiteral("--players"), QStringLiteral("--grid")}, {true, true}},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(QStringList{QStringLiteral("render"), Path("a.map"), Path("a.png")} + c.Flags);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QImage written(Path("a.png"));
        ASSERT_EQ(written.size(), QSize(600, 520));
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), RenderField(Doc, *Images, c.Options))
            << c.Flags.join(u' ').toStdString();
    }
}

TEST_F(MapctlRender, NeedsNoDisplay)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    const TMapctlRun run = RunMapctl({QStringLiteral("render"), Path("a.map"), Path("b.png"), QStringLiteral("--players")}, {}, env);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(QImage(Path("b.png")).size(), QSize(600, 520));
}

TEST_F(MapctlRender, FailuresSayWhatAndLeaveNoPicture)
{
    QFile corrupt(Path("bad.map"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("not a map");
    corrupt.close();
    struct Case
    {
        QStringList Args;
        int Status;
        QString Message;
    };
    const Case cases[] = {
        {{Path("none.map"), Path("c.png")}, 1, QStringLiteral("Cannot open file ") + Path("none.map")},
        {{Path("bad.map"), Path("c.png")}, 1, QStringLiteral("error")},
        {{Path("a.map"), Path("no/such/folder/c.png")}, 1, QStringLiteral("Cannot create file ") + Path("no/such/folder/c.png")},
        {{Path("a.map")}, 2, QStringLiteral("render takes FILE OUT.png")},
        {{Path("a.map"), Path("c.png"), Path("d.png")}, 2, QStringLiteral("render takes FILE OUT.png")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--frame")}, 2, QStringLiteral("unknown option '--frame'")},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(QStringList{QStringLiteral("render")} + c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(u' ').toStdString();
        EXPECT_NE(run.Err.find(c.Message.toStdString()), std::string::npos) << run.Err;
        EXPECT_FALSE(QFileInfo::exists(Path("c.png")));
    }
}

} // namespace
