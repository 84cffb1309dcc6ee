// mapctl play --record and --frame: a round as an animated PNG, judged by two readers written
// elsewhere (ffmpeg, Chromium) against the single pictures of the same steps. (Pillow 9.4
// cannot be one of them: it lays a frame over the one before without its transparency.)
#include "../map/MapTestSupport.h"
#include "MapctlProcess.h"
#include "SampleFiles.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// The decoders the recordings are read with, and what apng-frames exits with when one is missing.
const QStringList Decoders = {QStringLiteral("ffmpeg"), QStringLiteral("chromium")};
constexpr int DecoderMissing = 77;

struct TDecoded
{
    bool Missing = false;
    std::string Printed; ///< frames, milliseconds
};

// Reads `recording` with `decoder`, the pictures of `steps` written to `dir` as STEP.ppm.
TDecoded Decode(const QString &decoder, const QString &recording, const TTempDir &dir, const QStringList &steps)
{
    QProcess reader;
    reader.start(QStringLiteral(APNG_FRAMES),
                 QStringList{decoder, recording, QString::fromStdString(dir.Path().string())} + steps);
    EXPECT_TRUE(reader.waitForFinished(180000));
    if (reader.exitCode() == DecoderMissing)
        return {true, {}};
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return {false, reader.readAllStandardOutput().trimmed().toStdString()};
}

// The frame count acTL gives, after the signature and IHDR.
int StoredFrames(const QString &recording)
{
    QFile file(recording);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray opening = file.read(8 + 25 + 12);
    EXPECT_EQ(opening.mid(8 + 25 + 4, 4), "acTL");
    return int(qFromBigEndian<quint32>(opening.constData() + 8 + 25 + 8));
}

TEST(MapctlRecord, EveryFrameIsThePictureOfItsStep)
{
    struct Case
    {
        QStringList Args;
        QStringList Shown; ///< options of both the recording and --frame: what a frame shows
        QStringList Steps; ///< steps a frame starts at: multiples of 60 / fps, and the last
        double Milliseconds;
        QSize Size;
    };
    const QSize field(600, 520);
    const Case cases[] = {
        // 200 steps of 1/60 s, then the last held 2 s.
        {{"--steps", "200"}, {}, {"0", "1", "100", "199", "200"}, 200 * 1000 / 60.0 + 2000, field},
        // The whole round: 1059 steps, then the end held 2 s.
        {{"--fps", "15"}, {}, {"0", "4", "520", "1056", "1059"}, 19650, field},
        // The clock turns at 1 s and 2 s; the panel stands to the right of the field.
        {{"--fps", "30", "--steps", "150"}, {"--panel"}, {"0", "58", "60", "120", "150"}, 2500 + 2000, {765, 520}},
    };
    std::vector<QString> missing;
    for (const Case &c : cases) {
        TTempDir dir;
        const TMapctlRun run = RunMapctl(Golden(QStringList{"--record", InDir(dir, "round.png")} + c.Args + c.Shown));
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.find("recording"), std::string::npos) << "no progress line off a terminal: " << run.Err;
        for (const QString &step : c.Steps) {
            const TMapctlRun still =
                RunMapctl(Golden(QStringList{"--frame", step, InDir(dir, step.toStdString() + ".png")} + c.Shown));
            ASSERT_EQ(still.Status, 0) << still.Err;
        }
        const QImage first = Picture(InDir(dir, "0.png"));
        ASSERT_EQ(first.size(), c.Size);
        EXPECT_EQ(Picture(InDir(dir, "round.png")), first) << "a plain reader shows the first frame";
        for (const QString &decoder : Decoders) {
            const TDecoded decoded = Decode(decoder, InDir(dir, "round.png"), dir, c.Steps);
            if (decoded.Missing) {
                missing.push_back(decoder);
                continue;
            }
            int frames = 0;
            double milliseconds = 0;
            std::istringstream(decoded.Printed) >> frames >> milliseconds;
            EXPECT_EQ(frames, StoredFrames(InDir(dir, "round.png")))
                << decoder.toStdString() << ": " << decoded.Printed;
            // Chromium counts each frame's time in whole milliseconds.
            EXPECT_NEAR(milliseconds, c.Milliseconds, frames) << decoder.toStdString() << ": " << decoded.Printed;
            for (const QString &step : c.Steps)
                EXPECT_TRUE(Picture(InDir(dir, step.toStdString() + ".ppm")) ==
                            Picture(InDir(dir, step.toStdString() + ".png")))
                    << decoder.toStdString() << ", " << (c.Args + c.Shown).join(u' ').toStdString() << ", step "
                    << step.toStdString();
        }
    }
    if (!missing.empty())
        GTEST_SKIP() << "not installed: " << QStringList(missing.begin(), missing.end()).join(u' ').toStdString();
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

// The recording goes to the file as the round plays: a file-size limit of 16 KiB is reached
// some frames in. The run says so, and the recording that was there is left as it was, with
// nothing beside it.
TEST(MapctlRecord, AFileSizeLimitReachedMidRoundLeavesTheOldRecording)
{
    TTempDir dir;
    const fs::path target = dir / "round.png";
    WriteBytes(target, Pattern(100));
    const TMapctlRun run = RunMapctlWithFileLimit(16, Golden({"--steps", "300", "--record", InDir(dir, "round.png")}));
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Cannot create file " + target.string() +
                           ": the file size limit was reached, the file could not be written completely\n");
    EXPECT_EQ(ReadBytes(target), Pattern(100));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"round.png"});
}

} // namespace
