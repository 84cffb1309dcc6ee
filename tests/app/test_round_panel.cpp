// The play window's 时间 panel: the round's time and each player's head and counts, drawn in
// the backdrop's slots and nowhere else.

#include "TRoundPanel.h"

#include "AssetPicture.h"
#include "SheetTable.h"
#include "TDXImageList.h"
#include "TPlayDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace
{

// Every test shares one image list built from PlaySheets, while each test gets its own backdrop
// and an unshown panel.
class RoundPanel : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Images = TDXImageList::FromSheetTable(PlaySheets); }
    static void TearDownTestSuite() { Images.reset(); }

    // A slot shrunk by 2 pixels on each side, so drawing must keep off each slot's outer 2-pixel
    // ring to pass.
    static QRect Interior(int slot) { return TRoundPanel::Slot(slot).adjusted(2, 2, -2, -2); }

    /// The pixels where two pictures of one size differ.
    static QRegion Differing(const QImage &a, const QImage &b)
    {
        QRegion region;
        // RGB_MASK drops alpha, so only colour differences count; each differing pixel adds a 1 x
        // 1 rectangle.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) & RGB_MASK) != (b.pixel(x, y) & RGB_MASK))
                    region += QRect(x, y, 1, 1);
        return region;
    }

    static std::set<QRgb> Colours(const QImage &image, const QRect &area)
    {
        std::set<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(image.pixel(x, y) & RGB_MASK);
        return colours;
    }

    // Built before the suite's first test and released after its last; panels hold a reference
    // into it, so no panel may outlive the suite.
    static inline std::unique_ptr<TDXImageList> Images;
    // Declared before Panel, so it already exists when Panel is constructed from it.
    const QImage Backdrop = AssetPicture(BackdropPicture);
    TRoundPanel Panel{Backdrop, *Images};
};

TEST_F(RoundPanel, DrawsInItsFirstFiveSlotsOnly)
{
    EXPECT_EQ(Panel.geometry(), QRect(636, 40, 148, 330));
    std::array<TPlayerState, 2> players{};
    players[0].Range = 7;
    players[1].Capacity = 6;
    players[1].Skates = 3;
    // At 60 steps a second, as the next test's cases show, 61 * 60 * 60 steps are 61 minutes.
    Panel.Show(61 * 60 * 60, players);
    QRegion inSlots;
    for (int slot = 0; slot < 5; ++slot)
        inSlots += Interior(slot);
    // Compared with the bare backdrop under Area, not with the panel's first image, so everything
    // the panel put there counts, including the heads an unshown panel already has.
    const QRegion drawn = Differing(Panel.Image(), Backdrop.copy(TRoundPanel::Area));
    EXPECT_EQ(drawn - inSlots, QRegion());
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE((drawn & Interior(slot)).isEmpty()) << "slot " << slot;
}

// The panel paints again only when what it tells changed, and then only in that slot.
TEST_F(RoundPanel, EachFigureChangesItsOwnSlot)
{
    const struct
    {
        const char *Name;
        int Steps;
        int Player;
        // Pointer to the one member the case sets; every other count stays zero.
        int TPlayerState::*Count;
        int Value;
        int Slot; ///< -1: nothing changes
    } cases[] = {
        {"within the first second", 59, 0, &TPlayerState::Range, 1, -1},
        {"one second", 60, 0, &TPlayerState::Range, 1, 0},
        {"ten minutes", 600 * 60, 0, &TPlayerState::Range, 1, 0},
        {"player one's range", 0, 0, &TPlayerState::Range, 2, 2},
        {"player one's skates", 0, 0, &TPlayerState::Skates, 1, 2},
        {"player two's balloons", 0, 1, &TPlayerState::Capacity, 3, 4},
        {"player two's range", 0, 1, &TPlayerState::Range, 7, 4},
    };
    // The fixture's panel is never shown, so this is the image a fresh panel starts with.
    const QImage start = Panel.Image();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TRoundPanel panel(Backdrop, *Images);
        std::array<TPlayerState, 2> players{};
        players[std::size_t(c.Player)].*c.Count = c.Value;
        // QImage's cache key changes when the image is modified, so an equal key means Show did
        // not repaint at all.
        const qint64 before = panel.Image().cacheKey();
        panel.Show(c.Steps, players);
        if (c.Slot < 0) {
            EXPECT_EQ(panel.Image().cacheKey(), before);
            continue;
        }
        const QRegion changed = Differing(start, panel.Image());
        EXPECT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed - Interior(c.Slot), QRegion());
        TRoundPanel again(Backdrop, *Images);
        again.Show(c.Steps, players);
        EXPECT_EQ(again.Image(), panel.Image()) << "the same figures look the same";
    }
}

// Beside its name each player's slot shows the head of its own figure: colours of its own
// sheet, some of which the other figure lacks.
TEST_F(RoundPanel, EachPlayersHeadIsItsOwn)
{
    const QImage &image = Panel.Image();
    // Colour at the top-right corner of slot 1's interior, taken as the fill around the head and
    // dropped from the head's colours.
    const QRgb face = image.pixel(Interior(1).topRight()) & RGB_MASK;
    const char *sheets[] = {"player1", "player2"};
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const TPictureCollectionItem &own = Images->Find(QString::fromLatin1(sheets[player]));
        const TPictureCollectionItem &other = Images->Find(QString::fromLatin1(sheets[1 - player]));
        const std::set<QRgb> ownColours = Colours(own.Picture, own.PatternRect(0));
        const std::set<QRgb> otherColours = Colours(other.Picture, other.PatternRect(0));
        const QRect slot = Interior(1 + 2 * player);
        // The slot's left 36 pixels at full height, where the head sits beside the name.
        std::set<QRgb> head = Colours(image, QRect(slot.topLeft(), QSize(36, slot.height())));
        head.erase(face);
        EXPECT_GE(head.size(), 4u);
        for (const QRgb colour : head)
            EXPECT_TRUE(ownColours.contains(colour)) << std::hex << colour;
        // Having only colours of its own sheet is not enough, since the sheets may share colours;
        // at least one head colour must be missing from the other sheet's first pattern.
        EXPECT_TRUE(std::ranges::any_of(head, [&](QRgb c) { return !otherColours.contains(c); }));
    }
}

} // namespace
