#include "TMapHistory.h"

#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using maptest::Bytes;

TMapDocument FromImage(const Bytes &image)
{
    TMapDocument document;
    document.ApplyImage(image);
    return document;
}

// Plays a script of edits and history moves on one document, keeping the document after each
// letter. Edits: g press of ground on a new cell, p player move, f fill, c clear, l load of a
// map with every byte set (reserved bytes too), n a fill that changes nothing. Moves: u undo,
// r redo.
class TScript
{
public:
    TMapDocument Document;
    TMapHistory History;
    std::vector<TMapDocument> After;

    explicit TScript(std::size_t maxSteps = TMapHistory::DefaultMaxSteps) : History(maxSteps) {}

    void Play(const std::string &letters)
    {
        for (char letter : letters) {
            if (letter == 'u')
                History.Undo(Document);
            else if (letter == 'r')
                History.Redo(Document);
            else
                Edit(letter);
            After.push_back(Document);
        }
    }

    /// The document after letter `index`; -1 is the empty document before the first.
    TMapDocument At(int index) const { return index < 0 ? TMapDocument{} : After.at(index); }

private:
    void Edit(char letter)
    {
        const TMapDocument before = Document;
        switch (letter) {
        case 'g':
            Document.ApplyTool(FPresses % MapCols, FPresses / MapCols, GroundPage, 1 + FPresses % 5);
            ++FPresses;
            break;
        case 'p':
            Document.SetPlayerStart(1, 3 + FPresses++, 4);
            break;
        case 'f':
            Document.FillGround(4, 5);
            break;
        case 'c':
            Document.ClearMap();
            break;
        case 'l':
            Document = FromImage(maptest::Pattern(MapImageSize));
            break;
        case 'n':
            Document.FillGround(6, 5);
            break;
        default:
            FAIL() << "unknown letter " << letter;
        }
        History.Record(before, Document);
    }

    int FPresses = 0;
};

TEST(MapHistory, ScriptsOfEditsUndosAndRedos)
{
    const struct
    {
        const char *script;
        int document; ///< letter whose document the script ends on; -1 the empty one
        std::size_t undos;
        std::size_t redos;
    } cases[] = {
        {"", -1, 0, 0},
        {"ggguu", 0, 1, 2},
        {"gguuu", -1, 0, 2}, // undo with nothing left changes nothing
        {"gur", 0, 1, 0},
        {"gguurrr", 1, 2, 0}, // redo with nothing left changes nothing
        {"gguf", 3, 2, 0},    // a new change drops the undone step
        {"ggufr", 3, 2, 0},
        {"gn", 0, 1, 0},    // no change, no step
        {"c", -1, 0, 0},    // clearing an empty map is no change
        {"ggunr", 1, 2, 0}, // a change that changes nothing keeps the redo steps
        {"lcu", 0, 1, 1},   // undoing a clear brings back reserved bytes
        {"lgcuu", 0, 1, 2},
        {"gfuuf", 4, 1, 0},
        {"fcuurr", 1, 2, 0},
        {"gpfgpuuuu", 0, 1, 4},
        {"gpfgpuuuurrrr", 4, 5, 0},
        {"lllu", -1, 0, 1}, // loading the same map again is no change
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        TScript script;
        script.Play(c.script);
        EXPECT_EQ(script.Document, script.At(c.document));
        EXPECT_EQ(script.History.UndoCount(), c.undos);
        EXPECT_EQ(script.History.RedoCount(), c.redos);
    }
}

TEST(MapHistory, UndoAndRedoReportWhetherTheyMoved)
{
    TMapHistory history;
    TMapDocument document;
    EXPECT_FALSE(history.Undo(document));
    EXPECT_FALSE(history.Redo(document));
    const TMapDocument before = document;
    document.SetPlayerStart(0, 14, 12);
    EXPECT_TRUE(history.Record(before, document));
    EXPECT_FALSE(history.Record(document, document));
    EXPECT_TRUE(history.Undo(document));
    EXPECT_EQ(document, before);
    EXPECT_FALSE(history.Undo(document));
    EXPECT_TRUE(history.Redo(document));
    EXPECT_EQ(document.FPlayers[0], (TPlayerStart{560, 480}));
    EXPECT_FALSE(history.Redo(document));
}

// Images that differ in every byte, in every other byte, in lone bytes just too far apart to
// share a run, and in random bytes: each step comes back exactly, both ways, and none is
// stored in more than MaxStepBytes.
TEST(MapHistory, EveryPatternOfChangeComesBackExactlyWithinTheStepBound)
{
    const auto sparse = [](std::size_t every) {
        Bytes bytes(MapImageSize, 0);
        for (std::size_t i = 0; i < bytes.size(); i += every)
            bytes[i] = 0xFF;
        return bytes;
    };
    const struct
    {
        const char *name;
        Bytes before;
        Bytes after;
    } cases[] = {
        {"every byte", Bytes(MapImageSize, 0), maptest::Pattern(MapImageSize)},
        {"every other byte", Bytes(MapImageSize, 0), sparse(2)},
        {"one byte in five", Bytes(MapImageSize, 0), sparse(5)},
        {"one byte in six", Bytes(MapImageSize, 0), sparse(6)},
        {"last byte", Bytes(MapImageSize, 0), sparse(MapImageSize - 1)},
        {"random", maptest::RandomBytes(MapImageSize, 1), maptest::RandomBytes(MapImageSize, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TMapDocument before = FromImage(c.before);
        const TMapDocument after = FromImage(c.after);
        TMapHistory history;
        ASSERT_TRUE(history.Record(before, after));
        EXPECT_LE(history.MemoryBytes(), sizeof(std::vector<std::uint8_t>) + TMapHistory::MaxStepBytes);

        TMapDocument document = after;
        ASSERT_TRUE(history.Undo(document));
        EXPECT_EQ(document.Image(), before.Image());
        ASSERT_TRUE(history.Redo(document));
        EXPECT_EQ(document.Image(), after.Image());
    }
}

TEST(MapHistory, PastTheBoundTheOldestStepsGoFirst)
{
    TScript script(3);
    script.Play("gggggg");
    EXPECT_EQ(script.History.UndoCount(), 3u);
    script.Play("uuuu");
    EXPECT_EQ(script.Document, script.At(2));
    script.Play("rrr");
    EXPECT_EQ(script.Document, script.At(5));
}

// The default history keeps 10,000 steps even when each rewrites the whole image, and holds
// no more than MaxStepBytes for each of them.
TEST(MapHistory, TenThousandWholeImageStepsStayWithinTheirBound)
{
    const TMapDocument first = FromImage(maptest::RandomBytes(MapImageSize, 1));
    const TMapDocument second = FromImage(maptest::RandomBytes(MapImageSize, 2));
    TMapHistory history;
    TMapDocument document = first;
    for (std::size_t i = 0; i <= TMapHistory::DefaultMaxSteps; ++i) {
        const TMapDocument before = document;
        document = i % 2 == 0 ? second : first;
        history.Record(before, document);
    }
    EXPECT_EQ(history.UndoCount(), TMapHistory::DefaultMaxSteps);
    EXPECT_LE(history.MemoryBytes(),
              TMapHistory::DefaultMaxSteps * (sizeof(std::vector<std::uint8_t>) + TMapHistory::MaxStepBytes));
    while (history.Undo(document)) {
    }
    // 10,001 steps were made; the first went, so the oldest reachable document is after it.
    EXPECT_EQ(document, second);
}

// A stroke recorded again as it grows stays one step over the earlier ones, and a stroke that
// comes back to where it began leaves no step at all.
TEST(MapHistory, RecordingAgainReplacesTheLastStep)
{
    TMapHistory history;
    TMapDocument document;
    document.PlaceGround(9, 9, 1);
    history.Record(TMapDocument{}, document);
    const TMapDocument before = document;
    for (int col = 0; col < 3; ++col) {
        document.PlaceBox(col, 0, 2);
        EXPECT_TRUE(col == 0 ? history.Record(before, document) : history.RecordAgain(before, document));
        EXPECT_EQ(history.UndoCount(), 2u);
    }
    const TMapDocument stroked = document;
    EXPECT_TRUE(history.Undo(document));
    EXPECT_EQ(document, before);
    EXPECT_TRUE(history.Redo(document));
    EXPECT_EQ(document, stroked);

    EXPECT_FALSE(history.RecordAgain(before, before));
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 0u);
}
} // namespace
