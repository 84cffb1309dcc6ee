/*
 * Runs mapctl render on a small map saved in a temporary folder and compares each PNG it writes,
 * converted to RGB32, with what RenderField draws from the same TMapDocument. SetUp builds that
 * document into Doc and saves it as a.map before every test. The sheet images RenderField needs
 * are loaded once per suite and shared by all tests. The tests cover the drawing flags, how --size
 * scales the picture, drawing with no display whatever platform the environment names, and
 * failures that must name their cause and leave no picture behind.
 */
#include "FieldDrawing.h"

#include "MapFile.h"
#include "MapctlProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <memory>

namespace
{

class MapctlRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checks for the binary first, so a missing build fails here with its path rather than as
        // a puzzling status in each test.
        ASSERT_TRUE(QFileInfo::exists(QStringLiteral(MAPCTL_PATH))) << QStringLiteral(MAPCTL_PATH).toStdString();
        Doc.FillGround(1, 5);
        Doc.ApplyTool(3, 5, 1, 2);
        Doc.ApplyTool(6, 0, 1, 4);
        Doc.ApplyTool(7, 6, 2, 1);
        Doc.SetPlayerStart(1, 14, 12);
        // Doc is kept after saving, so each test can draw the expected picture from the very data
        // mapctl reads back from a.map.
        WriteFileWithoutLoss(Path("a.map").toStdString(), BuildMapFile(Doc).Bytes);
    }
    static void SetUpTestSuite()
    {
        // Loaded once for the suite and prepared in RGB32, the format every written picture is
        // converted to before it is compared.
        Images = TDXImageList::FromSheetTable();
        Images->Prepare(QImage::Format_RGB32);
    }
    // Releases the shared images after the last test of the suite.
    static void TearDownTestSuite() { Images.reset(); }

    // Gives a path inside the fixture's own temporary folder, which is removed with the fixture,
    // so no test sees another test's files.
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
    // The two option fields follow the flags: --grid sets the first and --players the second. The
    // third case gives them in the reverse order, so the order of flags does not matter.
    const Case cases[] = {
        {{}, {false, false}},
        {{QStringLiteral("--grid")}, {true, false}},
        {{QStringLiteral("--players"), QStringLiteral("--grid")}, {true, true}},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(QStringList{QStringLiteral("render"), Path("a.map"), Path("a.png")} + c.Flags);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QImage written(Path("a.png"));
        // With no --size the picture is the field at its own size, 600 x 520.
        ASSERT_EQ(written.size(), QSize(600, 520));
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), RenderField(Doc, *Images, c.Options))
            << c.Flags.join(u' ').toStdString();
    }
}

// Mean of each channel, to tell that a shrunken picture still shows the same field.
std::array<double, 3> MeanColour(const QImage &image)
{
    // Adds up every pixel's red, green and blue and then divides each sum by the pixel count.
    std::array<double, 3> sum{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    for (double &channel : sum)
        channel /= double(image.width()) * image.height();
    return sum;
}

TEST_F(MapctlRender, SizeFitsTheFieldIntoASquareWithItsAspectKept)
{
    const QImage field = RenderField(Doc, *Images, {true, true});
    struct Case
    {
        const char *Size;
        QSize Expected;
    };
    // The longer side becomes the size and the height keeps the 600:520 ratio, rounded down: 520 *
    // 128 / 600 = 110.9 gives 110, and 520 * 256 / 600 = 221.9 gives 221. At size 1 the height,
    // 0.87, still comes out as 1.
    const Case cases[] = {
        {"1", {1, 1}}, {"128", {128, 110}}, {"256", {256, 221}}, {"600", {600, 520}}, {"1200", {1200, 1040}}};
    for (const Case &c : cases) {
        const TMapctlRun run =
            RunMapctl({QStringLiteral("render"), Path("a.map"), Path("s.png"), QStringLiteral("--grid"),
                       QStringLiteral("--players"), QStringLiteral("--size"), QString::fromLatin1(c.Size)});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QImage written = QImage(Path("s.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(written.size(), c.Expected) << c.Size;
        // Only sizes of 128 and up are held to the field's mean colour, within 3 per channel.
        // Smaller ones are checked for their size only.
        if (c.Expected.width() >= 128) {
            const auto want = MeanColour(field);
            const auto got = MeanColour(written);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(got[channel], want[channel], 3.0) << c.Size << " channel " << channel;
        }
    }
    // Unscaled it is the field itself; twice as large, every field pixel becomes a sharp 2 x 2 block.
    RunMapctl({QStringLiteral("render"), Path("a.map"), Path("s.png"), QStringLiteral("--grid"),
               QStringLiteral("--players"), QStringLiteral("--size"), QStringLiteral("600")});
    EXPECT_EQ(QImage(Path("s.png")).convertToFormat(QImage::Format_RGB32), field);
    RunMapctl({QStringLiteral("render"), Path("a.map"), Path("s.png"), QStringLiteral("--grid"),
               QStringLiteral("--players"), QStringLiteral("--size"), QStringLiteral("1200")});
    const QImage doubled = QImage(Path("s.png")).convertToFormat(QImage::Format_RGB32);
    // A fast shrink keeps one pixel of each 2 x 2 block, so it gives back the field exactly only
    // if every block is one colour.
    EXPECT_EQ(doubled.scaled(600, 520, Qt::IgnoreAspectRatio, Qt::FastTransformation), field);
    // Pixels (40, 40) and (41, 41) fall in the same block, both drawn from field pixel (20, 20).
    EXPECT_EQ(doubled.pixel(41, 41), doubled.pixel(40, 40));
}

// Whatever platform the environment names, with no display and no runtime directory, the
// picture is drawn offscreen and nothing is printed.
TEST_F(MapctlRender, DrawsOffscreenWhateverThePlatformAndPrintsNothing)
{
    // The empty name leaves QT_QPA_PLATFORM unset, since it is removed below and inserted again
    // only when a name is given.
    for (const char *platform : {"", "xcb", "wayland"}) {
        for (const bool players : {false, true}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
                env.remove(QString::fromLatin1(name));
            if (*platform)
                env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
            QStringList args{QStringLiteral("render"), Path("a.map"), Path("b.png")};
            if (players)
                args << QStringLiteral("--players");
            const TMapctlRun run = RunMapctl(args, {}, env);
            // Labels any failure below with the platform and the players flag, since the loops
            // reuse a single output name.
            SCOPED_TRACE(std::string(platform) + (players ? " with players" : ""));
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(run.Err, "");
            // The grid stays off, because only --players is passed.
            EXPECT_TRUE(QImage(Path("b.png")).convertToFormat(QImage::Format_RGB32) ==
                        RenderField(Doc, *Images, {false, players}));
        }
    }
}

TEST_F(MapctlRender, FailuresSayWhatAndLeaveNoPicture)
{
    // Writes bytes that are not a map, to get the load failure that is reported as just "error".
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
        {{Path("a.map"), Path("no/such/folder/c.png")},
         2,
         QStringLiteral("Cannot create file ") + Path("no/such/folder/c.png") + QStringLiteral(": the folder ") +
             Path("no/such/folder") + QStringLiteral(" does not exist")},
        {{Path("a.map")}, 2, QStringLiteral("render takes FILE OUT.png")},
        {{Path("a.map"), Path("c.png"), Path("d.png")}, 2, QStringLiteral("render takes FILE OUT.png")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--frame")}, 2, QStringLiteral("unknown option '--frame'")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--size")}, 2, QStringLiteral("render: --size needs a value")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--size"), QStringLiteral("0")},
         2,
         QStringLiteral("from 1 to 4096")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--size"), QStringLiteral("4097")},
         2,
         QStringLiteral("from 1 to 4096")},
        {{Path("a.map"), Path("c.png"), QStringLiteral("--size"), QStringLiteral("big")},
         2,
         QStringLiteral("whole number")},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(QStringList{QStringLiteral("render")} + c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(u' ').toStdString();
        // The messages are searched for as parts of standard error, so a case may give only a
        // telling fragment.
        EXPECT_NE(run.Err.find(c.Message.toStdString()), std::string::npos) << run.Err;
        // Every case names c.png, so a picture left behind by any failure would show up here.
        EXPECT_FALSE(QFileInfo::exists(Path("c.png")));
    }
}

} // namespace
