// mapctl on hostile files: a file-size limit while saving, a FIFO given as the map.
#include "../map/MapTestSupport.h"
#include "MapFile.h"
#include "MapctlProcess.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// A file-size limit of zero: every write to a file fails. Killed by SIGXFSZ, mapctl would
// show as a crash (-1) and leave its temporary file behind.
TEST(MapctlFiles, FileSizeLimitIsReportedNotFatal)
{
    TTempDir dir;
    const fs::path target = dir / "a.map";
    const Bytes previous = BuildMapFile(TMapDocument{}).Bytes;
    WriteBytes(target, previous);

    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$0\" \"$@\""), QStringLiteral(MAPCTL_PATH),
                   QStringLiteral("edit"), QString::fromStdString(target.string()), QStringLiteral("fill"),
                   QStringLiteral("2")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "Cannot create file " + target.string() +
                  ": the file size limit was reached, the file could not be written completely\n");
    EXPECT_EQ(ReadBytes(target), previous);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.map"});
}

// Opened for reading, a FIFO with no writer would block mapctl for ever.
TEST(MapctlFiles, AFifoIsRefusedAtOnce)
{
    TTempDir dir;
    const fs::path fifo = dir / "fifo.map";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const char *command : {"dump", "check"}) {
        const TMapctlRun run = RunMapctl({QString::fromUtf8(command), QString::fromStdString(fifo.string())});
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_EQ(run.Err, "Cannot open file " + fifo.string() + ": not a regular file\n") << command;
    }
}
} // namespace
