// mapctl play --record and --frame: a round as an animated PNG, judged by a reader written
// elsewhere (Pillow) against the single pictures of the same steps.
#include "../map/MapTestSupport.h"
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// The golden round (seed 3) ends in step 1058 with player one the winner: after 1059 steps.
constexpr int EndStep = 1059;

QString InDir(const TTempDir &dir, const std::string &name)
{
    return QString::fromStdString((dir / name).string());
}

QStringList Golden(const QStringList &more)
{
    return QStringList{QStringLiteral("play"),    Duel,        QStringLiteral("--seed"), QStringLiteral("3"),
                       QStringLiteral("--input"), GoldenScript} +
           more;
}

QImage Picture(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// What Pillow prints: frames, loops, milliseconds; the pictures of `steps` written as STEP.png.
std::string PillowFrames(const QString &recording, const TTempDir &dir, const QStringList &steps)
{
    QProcess reader;
    reader.start(QStringLiteral(APNG_FRAMES),
                 QStringList{recording, QString::fromStdString(dir.Path().string())} + steps);
    EXPECT_TRUE(reader.waitForFinished(120000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return reader.readAllStandardOutput().trimmed().toStdString();
}

TEST(MapctlRecord, EveryFrameIsThePictureOfItsStep)
{
    struct Case
    {
        const char *Fps;
        QStringList Steps; ///< steps a frame starts at: multiples of 60 / fps, and the end
        std::string Pillow;
    };
    const Case cases[] = {
        // 1059 steps of 1/60 s, then the end held 2 s.
        {"60", {"0", "1", "100", "523", "1058", "1059"}, " 0 19650.0"},
        {"15", {"0", "4", "520", "1056", "1059"}, " 0 19650.0"},
    };
    for (const Case &c : cases) {
        TTempDir dir;
        const TMapctlRun run = RunMapctl(Golden({"--record", InDir(dir, "round.png"), "--fps", c.Fps}));
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(run.Err.empty()) << "no progress line off a terminal: " << run.Err;
        const std::string pillow = PillowFrames(InDir(dir, "round.png"), dir, c.Steps);
        EXPECT_TRUE(pillow.ends_with(c.Pillow)) << c.Fps << ": " << pillow;
        for (const QString &step : c.Steps) {
            const TMapctlRun still = RunMapctl(Golden({"--frame", step, InDir(dir, "still.png")}));
            ASSERT_EQ(still.Status, 0) << still.Err;
            const QImage expected = Picture(InDir(dir, "still.png"));
            ASSERT_EQ(expected.size(), QSize(600, 520));
            EXPECT_TRUE(Picture(InDir(dir, step.toStdString() + ".png")) == expected)
                << c.Fps << " fps, step " << step.toStdString();
        }
        EXPECT_EQ(Picture(InDir(dir, "round.png")), Picture(InDir(dir, "0.png")))
            << "a plain reader shows the first frame";
    }
}

TEST(MapctlRecord, FrameAfterTheEndIsTheEndAndMistakesAreUsageErrors)
{
    TTempDir dir;
    ASSERT_EQ(RunMapctl(Golden({"--frame", QString::number(EndStep), InDir(dir, "end.png")})).Status, 0);
    ASSERT_EQ(RunMapctl(Golden({"--frame", "5000", InDir(dir, "later.png")})).Status, 0);
    EXPECT_EQ(Picture(InDir(dir, "later.png")), Picture(InDir(dir, "end.png")));

    const QStringList mistakes[] = {
        {"--record", InDir(dir, "r.png"), "--fps", "25"},
        {"--record"},
        {"--frame", "10"},
        {"--frame", "-1", InDir(dir, "f.png")},
        {"--steps", "100", "--frame", "101", InDir(dir, "f.png")},
    };
    for (const QStringList &args : mistakes) {
        const TMapctlRun run = RunMapctl(Golden(args));
        EXPECT_EQ(run.Status, 2) << args.join(u' ').toStdString() << ": " << run.Err;
    }
    EXPECT_FALSE(fs::exists(dir / "r.png"));
    EXPECT_FALSE(fs::exists(dir / "f.png"));
}

} // namespace
