/*
 * Tests saving and loading of map files. BuildMapFile turns a document's image into a zlib stream
 * plus a compression rate, WriteFileWithoutLoss replaces the target file, and LoadMapFile inflates
 * a file into a document. Streams for the load tests are made here with zlib directly, so loads
 * are checked against data the code under test did not produce. Failure tests check the exception
 * text, and also that the document or the previous file stays exactly as before. Tests that lower
 * process limits run in a forked child, so the limit cannot reach the test runner.
 */
#include "FileSizeSignal.h"
#include "LayoutExample.h"
#include "MapFile.h"
#include "MapTestSupport.h"
#include "StreamErrors.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{
// These are the exact bytes BuildMapFile must produce for an empty document. The tests also use
// them as a small valid file to write.
const Bytes EmptyMapFile = {0x78, 0xDA, 0xED, 0xC1, 0x81, 0x00, 0x00, 0x00, 0x00, 0xC3, 0xA0, 0xF9, 0x53,
                            0x1F, 0xE1, 0x02, 0x55, 0x01, 0x00, 0xF0, 0x0C, 0x09, 0x34, 0x00, 0x01};

// Every byte of its image non-zero, so any byte a load replaces or keeps is visible.
TMapDocument BeforeLoad()
{
    TMapDocument document;
    // ApplyImage sets the whole document from a byte image of MapImageSize, reserved bytes
    // included.
    document.ApplyImage(Pattern(MapImageSize, 100));
    return document;
}

Bytes Concat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MapFileSave, TargetIsTheChosenFolderAndBaseNameWithMapExtension)
{
    const struct
    {
        // Only the last extension of the file name is replaced by .Map, whatever its case. A dot
        // in a folder name such as my.maps is not an extension, a trailing dot counts as an empty
        // extension, and relative paths stay relative.
        const char *chosen, *target;
    } cases[] = {
        {"/maps/a.map", "/maps/a.Map"}, {"/maps/b", "/maps/b.Map"},       {"/maps/c.old.map", "/maps/c.old.Map"},
        {"/maps/d.", "/maps/d.Map"},    {"/my.maps/e", "/my.maps/e.Map"}, {"/maps/f.MAP", "/maps/f.Map"},
        {"rel/g.map", "rel/g.Map"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SaveTargetPath(c.chosen), fs::path(c.target)) << c.chosen;
}

TEST(MapFileSave, EmptyMapIsTheKnownTwentyFiveBytes)
{
    // The rate is a whole percentage that RateMessage formats; an empty map gives 1.
    const TMapFileBytes file = BuildMapFile(TMapDocument{});
    EXPECT_EQ(file.Bytes, EmptyMapFile);
    EXPECT_EQ(file.Rate, 1);
    EXPECT_EQ(RateMessage(file.Rate), "Stream Compression Rate: 1 %");
}

TEST(MapFileSave, LayoutExampleIsThirtySevenBytesAtRateTwo)
{
    const TMapFileBytes file = BuildMapFile(LayoutExample());
    ASSERT_EQ(file.Bytes.size(), 37u);
    EXPECT_EQ(Bytes(file.Bytes.begin(), file.Bytes.begin() + 2), (Bytes{0x78, 0xDA}));
    // The last four bytes of a zlib stream are the Adler-32 checksum of the inflated data, so they
    // pin the exact image content and not only its size.
    EXPECT_EQ(Bytes(file.Bytes.end() - 4, file.Bytes.end()), (Bytes{0x1C, 0x85, 0x01, 0x16}));
    EXPECT_EQ(file.Rate, 2);
}

TEST(MapFileSave, SaveThenLoadKeepsEveryByteIncludingReservedOnes)
{
    TTempDir dir;
    TMapDocument saved;
    saved.ApplyImage(RandomBytes(MapImageSize, 3)); // as a file from elsewhere might bring
    WriteFileWithoutLoss(dir / "r.Map", BuildMapFile(saved).Bytes);
    TMapDocument loaded;
    // Loading into a fresh document and comparing with the saved one shows that no byte is
    // rewritten on the way, reserved ones included.
    LoadMapFile(dir / "r.Map", loaded);
    EXPECT_EQ(loaded, saved);
}

TEST(MapFileSave, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    TTempDir dir;
    WriteBytes(dir / "a.Map", Pattern(5000));
    fs::permissions(dir / "a.Map", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileWithoutLoss(dir / "a.Map", EmptyMapFile);
    EXPECT_EQ(ReadBytes(dir / "a.Map"), EmptyMapFile);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.Map"});
    // The replaced file keeps the old file's permission bits. Only one name remains in the folder,
    // so any temporary file used for the write is gone.
    EXPECT_EQ(fs::status(dir / "a.Map").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(MapFileSave, MissingFolderFailsWithTheFullPath)
{
    TTempDir dir;
    const fs::path target = dir / "missing" / "a.Map";
    try {
        WriteFileWithoutLoss(target, EmptyMapFile);
        FAIL() << "no exception";
    } catch (const EFCreateError &error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + target.string());
    }
    // A failed create leaves nothing behind in the folder.
    EXPECT_TRUE(dir.Names().empty());
}

// A write past the file-size limit fails part way through, as on a full disk; the process
// ignores SIGXFSZ as both programs do, so it lives to report the failure.
TEST(MapFileSave, FileSizeLimitIsReportedAndKeepsThePreviousFileAndNoTemporaryFile)
{
    TTempDir dir;
    const fs::path target = dir / "a.Map";
    const Bytes previous = Pattern(300);
    WriteBytes(target, previous);
    // All three limits are below the 4096 bytes written. They fail at the first byte, part way
    // through, and one byte short.
    for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{4095}}) {
        SCOPED_TRACE(limit);
        // The child lowers the limit and ignores the signal without affecting the test process,
        // and its exception message comes back through the pipe.
        const std::string message = RunInChild([&] {
            IgnoreFileSizeSignal();
            const rlimit small{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &small);
            WriteFileWithoutLoss(target, RandomBytes(4096));
        });
        EXPECT_EQ(message, "Cannot create file " + target.string() +
                               ": the file size limit was reached, the file could not be written completely");
        // The failure happens before the old content is replaced, so the 300 pattern bytes are
        // still there.
        EXPECT_EQ(ReadBytes(target), previous);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.Map"});
    }
}

// The stream of `size` zero bytes, made piece by piece so that no test holds the content.
Bytes ZlibOfZeros(std::uint64_t size)
{
    // One shared megabyte of zeros is fed again and again, so memory stays near 1 MiB whatever
    // `size` is.
    static const Bytes piece(1024 * 1024, 0);
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    Bytes out;
    std::array<std::uint8_t, 64 * 1024> buffer;
    // Each pass feeds up to 1 MiB and asks for Z_FINISH with the last piece. With size 0, the
    // single pass feeds nothing and finishes at once, and the loop ends after that finishing pass.
    for (int flush = Z_NO_FLUSH; flush != Z_FINISH;) {
        const std::uint64_t take = std::min<std::uint64_t>(size, piece.size());
        size -= take;
        flush = size == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef *>(piece.data());
        stream.avail_in = static_cast<uInt>(take);
        // Output is drained 64 KiB at a time. A completely filled buffer means deflate may have
        // more to give, so it is called again with the same flush value.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = buffer.size();
            deflate(&stream, flush);
            out.insert(out.end(), buffer.data(), stream.next_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

struct LoadCase
{
    const char *name;
    Bytes file;
    std::size_t applied; // how many leading bytes of `content` reach the document
    Bytes content;
};

std::vector<LoadCase> LoadCases()
{
    std::vector<LoadCase> cases;
    // A stream shorter than the image replaces only its own length of leading bytes; for example,
    // 100 bytes leave the rest of BeforeLoad's image in place. A longer stream fills the image and
    // its surplus is dropped.
    for (std::size_t length : {0u, 100u, 2340u, 2350u, 2356u, 3000u}) {
        const Bytes content = Pattern(length, 7);
        cases.push_back({"inflates to some length", Zlib(content), std::min(length, MapImageSize), content});
    }
    const Bytes image = Pattern(MapImageSize, 7);
    // An empty file is not an error; it applies nothing.
    cases.push_back({"empty file", {}, 0, {}});
    // Bytes after the end of the zlib stream are ignored.
    cases.push_back({"trailing garbage", Concat(Zlib(image), Pattern(50)), MapImageSize, image});
    cases.push_back({"default level 78 9C", Zlib(image, Z_DEFAULT_COMPRESSION), MapImageSize, image});
    cases.push_back({"stored blocks", Zlib(image, 0), MapImageSize, image});
    // Several read pieces in and output far past the image: only the first bytes count.
    const Bytes big = Concat(image, RandomBytes(400 * 1024));
    cases.push_back({"large stream", Zlib(big), MapImageSize, big});
    const Bytes zeros(8 * 1024 * 1024, 0);
    // Output far past the image is still inflated, then thrown away.
    cases.push_back({"inflates to 8 MiB", Zlib(zeros), MapImageSize, zeros});
    cases.push_back(
        {"inflates to exactly the 64 MiB cap", ZlibOfZeros(MaxInflatedSize), MapImageSize, Bytes(MapImageSize, 0)});
    return cases;
}

TEST(MapFileLoad, AppliesTheFirstBytesOfTheImage)
{
    TTempDir dir;
    for (const LoadCase &c : LoadCases()) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.content.size()));
        WriteBytes(dir / "m.map", c.file);
        TMapDocument document = BeforeLoad();
        LoadMapFile(dir / "m.map", document);

        TMapImage expected = BeforeLoad().Image();
        // Only the first `applied` bytes are replaced; the rest keep BeforeLoad's pattern.
        std::copy_n(c.content.begin(), c.applied, expected.begin());
        EXPECT_EQ(document.Image(), expected);
    }
}

TEST(MapFileLoad, DefaultLevelHeaderIsReallyAnother)
{
    const Bytes file = Zlib(Pattern(10), Z_DEFAULT_COMPRESSION);
    // Z_DEFAULT_COMPRESSION writes a different header from level 9, so the default-level load case
    // exercises a second valid header.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 2), (Bytes{0x78, 0x9C}));
}

Bytes ImageBytes(const TMapDocument &document)
{
    const TMapImage image = document.Image();
    return Bytes(image.begin(), image.end());
}

TEST(MapFileLoad, UnacceptableStreamsFailAndChangeNothing)
{
    const Bytes good = Zlib(Pattern(MapImageSize, 7));
    Bytes badChecksum = good;
    // Flipping one bit of the last byte breaks the trailing Adler-32 checksum.
    badChecksum.back() ^= 0x01;
    // The damage lies in the checksum of output that the load discards: it still counts.
    Bytes badLargeChecksum = Zlib(Concat(Pattern(MapImageSize), RandomBytes(200 * 1024)));
    // This byte lies inside the checksum of a stream that inflates far past the image. The load
    // must inflate and verify to the very end rather than stop once the image is full.
    badLargeChecksum[badLargeChecksum.size() - 2] ^= 0x40;
    Bytes badHeader = good;
    // Flipping the low bit of the second header byte breaks zlib's rule that the two header bytes,
    // read as a 16-bit number, are a multiple of 31.
    badHeader[1] ^= 0x01;
    const struct
    {
        const char *name;
        Bytes file;
    } cases[] = {
        {"raw image of an interrupted save", ImageBytes(LayoutExample())},
        {"raw empty image", ImageBytes(TMapDocument{})},
        {"damaged checksum", badChecksum},
        {"damaged checksum of a large stream", badLargeChecksum},
        {"header check fails", badHeader},
        {"truncated", Bytes(good.begin(), good.end() - 1)},
        {"header only", Bytes(good.begin(), good.begin() + 2)},
        {"preset dictionary", Zlib(Pattern(MapImageSize), 9, "dictionary")},
        {"window above 32 KiB", Concat(Bytes{0x88, 0x98}, Bytes(good.begin() + 2, good.end()))},
        {"inflates past the 64 MiB cap", ZlibOfZeros(MaxInflatedSize + 1)},
    };
    TTempDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "bad.map", c.file);
        TMapDocument document = BeforeLoad();
        try {
            LoadMapFile(dir / "bad.map", document);
            ADD_FAILURE() << "no exception";
        } catch (const EDecompressionError &error) {
            // Every decompression failure carries the same short message, whatever the cause.
            EXPECT_STREQ(error.what(), "error");
        }
        // A refused stream leaves the document exactly as BeforeLoad made it, so nothing is
        // applied before the whole stream checks out.
        EXPECT_EQ(document, BeforeLoad());
    }
}

// A listening socket bound to `path`; the descriptor is left open for the test's life.
void MakeSocket(const fs::path &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than sun_path is copied, which keeps the final zero of the
    // value-initialised address.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
}

// A FIFO without a writer would block a plain open for ever: the load must refuse it at once.
TEST(MapFileLoad, FilesThatCannotBeReadFailWithTheFullPathAndTheCause)
{
    TTempDir dir;
    fs::create_directory(dir / "folder.map");
    // A FIFO, a socket, a folder and /dev/zero are all non-regular files, so the load must check
    // the file type before it reads anything.
    ASSERT_EQ(::mkfifo((dir / "fifo.map").c_str(), 0644), 0);
    MakeSocket(dir / "socket.map");
    const struct
    {
        // A missing file gets no cause after its path; every other case adds ': not a regular
        // file'.
        fs::path path;
        std::string cause;
    } cases[] = {
        {dir / "missing.map", ""},
        {dir / "folder.map", ": not a regular file"},
        {dir / "fifo.map", ": not a regular file"},
        {dir / "socket.map", ": not a regular file"},
        {"/dev/zero", ": not a regular file"},
    };
    for (const auto &c : cases) {
        TMapDocument document = BeforeLoad();
        try {
            LoadMapFile(c.path, document);
            ADD_FAILURE() << "no exception for " << c.path;
        } catch (const EFOpenError &error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + c.path.string() + c.cause);
        }
        // A failed open leaves the document untouched.
        EXPECT_EQ(document, BeforeLoad());
    }
}

TEST(MapFileLoad, RelativeNamesAreReportedInFull)
{
    TTempDir dir;
    const fs::path previous = fs::current_path();
    // The test changes into the temporary folder so the relative name resolves inside it, and
    // restores the previous folder at the end.
    fs::current_path(dir.Path());
    TMapDocument document;
    try {
        LoadMapFile("./sub/../none.map", document);
        ADD_FAILURE() << "no exception";
    } catch (const EFOpenError &error) {
        // The reported path is absolute and normalised: ./sub/../none.map becomes the folder's
        // none.map even though sub does not exist.
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + (dir / "none.map").string());
    }
    fs::current_path(previous);
}
} // namespace
