/*
 * Checks the in-memory stream and the zlib routines that compress and decompress between such
 * streams, along with the error types they throw. CompressStream reads its whole source whatever
 * the source's position and writes at the destination's position, while DecompressStream reads
 * from the source's position and leaves the destination rewound to 0. Inflated runs
 * DecompressStream on a fresh stream, so compressed output can be checked by round trip. A failed
 * decompression must leave the destination's bytes and position as they were.
 */
#include "MapTestSupport.h"
#include "StreamErrors.h"
#include "uGrobal.h"

#include <gtest/gtest.h>

using namespace maptest;

namespace
{
// The source starts at position 0, so the whole of `stream` is decompressed; bad input throws as
// DecompressStream does.
Bytes Inflated(const Bytes &stream)
{
    TMemoryStream source(stream);
    TMemoryStream destination;
    DecompressStream(source, destination);
    return destination.Bytes();
}

TEST(MemoryStream, ReadsWritesAndClampsItsPosition)
{
    // Trace: position 10 on 3 bytes clamps to 3; writing three bytes at 1 replaces 2 and 3 and
    // grows the buffer to 4; reading at 2 into five bytes returns 2 and leaves the rest of `out`
    // as it was.
    TMemoryStream stream(Bytes{1, 2, 3});
    stream.SetPosition(10);
    EXPECT_EQ(stream.Position(), 3u);
    stream.SetPosition(1);
    stream.Write(Bytes{7, 8, 9});
    EXPECT_EQ(stream.Bytes(), (Bytes{1, 7, 8, 9}));
    EXPECT_EQ(stream.Position(), 4u);
    stream.SetPosition(2);
    Bytes out(5, 0);
    EXPECT_EQ(stream.Read(out), 2u);
    EXPECT_EQ(out, (Bytes{8, 9, 0, 0, 0}));
    EXPECT_EQ(stream.Read(out), 0u);
}

TEST(CompressStream, CompressesTheWholeSourceWhateverItsPosition)
{
    const Bytes content = Pattern(5000);
    TMemoryStream source(content);
    // Position 1234 is ignored: all 5000 bytes are compressed and the source ends at its end.
    source.SetPosition(1234);
    TMemoryStream destination(Bytes{0xAA, 0xBB});
    // Position 1 means 0xBB is overwritten and 0xAA stays in front.
    destination.SetPosition(1);
    CompressStream(source, destination);

    EXPECT_EQ(source.Position(), content.size());
    ASSERT_GT(destination.Size(), 3u);
    EXPECT_EQ(destination.Bytes()[0], 0xAA);
    EXPECT_EQ(destination.Bytes()[1], 0x78); // written at the position, over what was there
    EXPECT_EQ(destination.Bytes()[2], 0xDA);
    EXPECT_EQ(destination.Position(), destination.Size());
    const Bytes stream(destination.Bytes().begin() + 1, destination.Bytes().end());
    EXPECT_EQ(Inflated(stream), content);
}

TEST(CompressStream, EmptySourceGivesACompleteStreamOfNothing)
{
    TMemoryStream source;
    TMemoryStream destination;
    CompressStream(source, destination);
    // Header, an empty final block, Adler-32 of nothing (1).
    EXPECT_EQ(destination.Bytes(), (Bytes{0x78, 0xDA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_TRUE(Inflated(destination.Bytes()).empty());
}

TEST(CompressStream, LargeIncompressibleContentRoundTrips)
{
    // Bigger than the routines' internal pieces on both sides.
    const Bytes content = RandomBytes(300 * 1024);
    TMemoryStream source(content);
    TMemoryStream compressed;
    CompressStream(source, compressed);
    // Random bytes do not shrink, so the output is larger than the input.
    EXPECT_GT(compressed.Size(), content.size());
    EXPECT_EQ(Inflated(compressed.Bytes()), content);
}

TEST(DecompressStream, StartsAtTheSourcePositionAndRewindsTheDestination)
{
    const Bytes content = Pattern(3000);
    // Three filler bytes come before the stream, and reading starts after them at position 3.
    Bytes source = {9, 9, 9};
    const Bytes stream = Zlib(content);
    source.insert(source.end(), stream.begin(), stream.end());
    TMemoryStream from(source);
    from.SetPosition(3);
    TMemoryStream to(Bytes{5, 5});
    // Position 2 is the end, so the content is appended after 5, 5 and the position then returns
    // to 0.
    to.SetPosition(2);
    DecompressStream(from, to);

    EXPECT_EQ(from.Position(), from.Size());
    EXPECT_EQ(to.Position(), 0u);
    Bytes expected = {5, 5};
    expected.insert(expected.end(), content.begin(), content.end());
    EXPECT_EQ(to.Bytes(), expected);
}

TEST(DecompressStream, NothingLeftWritesNothingButRewinds)
{
    TMemoryStream from(Zlib(Pattern(10)));
    // At the end there is nothing to read, so only the rewind happens.
    from.SetPosition(from.Size());
    TMemoryStream to(Bytes{1, 2, 3});
    to.SetPosition(3);
    DecompressStream(from, to);
    EXPECT_EQ(to.Bytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(to.Position(), 0u);
}

TEST(DecompressStream, FailuresLeaveTheDestinationUntouched)
{
    const Bytes good = Zlib(Pattern(100));
    const struct
    {
        const char *name;
        Bytes input;
    } cases[] = {
        {"not zlib", Pattern(100)},
        {"truncated", Bytes(good.begin(), good.end() - 3)},
        {"header only", Bytes{0x78, 0xDA}},
        {"preset dictionary", Zlib(Pattern(100), 9, "dictionary")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream from(c.input);
        TMemoryStream to(Bytes{4, 4, 4});
        // Position 1 is checked after the failure, so not even the rewind may happen.
        to.SetPosition(1);
        try {
            DecompressStream(from, to);
            ADD_FAILURE() << "no exception";
        } catch (const EDecompressionError &error) {
            EXPECT_STREQ(error.what(), "error");
        }
        EXPECT_EQ(to.Bytes(), (Bytes{4, 4, 4}));
        EXPECT_EQ(to.Position(), 1u);
    }
}

TEST(StreamErrors, MessagesAndFamilies)
{
    EXPECT_STREQ(ECompressionError().what(), "error");
    EXPECT_STREQ(EFCreateError("/a/b.Map").what(), "Cannot create file /a/b.Map");
    EXPECT_STREQ(EFOpenError("/a/b.map").what(), "Cannot open file /a/b.map");
    // Base references bound to derived objects show the family each error belongs to.
    const EZlibError &zlib = EDecompressionError();
    const EStreamError &stream = EFOpenError("x");
    EXPECT_STREQ(zlib.what(), "error");
    EXPECT_STREQ(stream.what(), "Cannot open file x");
}
} // namespace
