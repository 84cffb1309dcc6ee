// Items: drawn when objects are destroyed, shown when their blast ends, picked up.
#include "TPlayRound.h"

#include "PlayItems.h"

#include <algorithm>

// FDestroyed is in file order, the order the draws are taken in.
void TPlayRound::DrawItems()
{
    for (const TPlayCell cell : FDestroyed)
        if (const std::optional<TItemKind> kind = ItemOfDraw(FRandom.Next()))
            FHiddenItems.push_back({cell, *kind, FStep + BlastSteps});
}

bool TPlayRound::HasHiddenItem(TPlayCell cell) const
{
    return std::any_of(FHiddenItems.begin(), FHiddenItems.end(),
                       [cell](const THiddenItem &item) { return item.Cell == cell; });
}

void TPlayRound::PickUpItems()
{
    for (int player = 0; player < 2; ++player) {
        const TPlayerState &state = FPlayers[player];
        const TPlayCell cell = state.CellAt(FStep);
        if (state.TrappedAt || !FItemAt[cell.Col][cell.Row])
            continue;
        const auto item = std::find_if(FItems.begin(), FItems.end(), [cell](const TItem &i) { return i.Cell == cell; });
        PickUp(player, static_cast<std::size_t>(item - FItems.begin()));
    }
}

void TPlayRound::PickUp(int player, std::size_t item)
{
    const TItem picked = FItems[item];
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(item));
    FItemAt[picked.Cell.Col][picked.Cell.Row] = false;
    TakeItem(FPlayers[player], picked.Kind);
    Report(TPlayEventKind::Pick, player, picked.Cell, {}, picked.Kind);
}

// Hidden items are kept in the order drawn, so those of one blast come in file order.
void TPlayRound::ShowItems()
{
    auto shown = FHiddenItems.begin();
    for (; shown != FHiddenItems.end() && shown->AppearsAt == FStep; ++shown) {
        FItems.push_back({shown->Cell, shown->Kind, FStep});
        FItemAt[shown->Cell.Col][shown->Cell.Row] = true;
        Report(TPlayEventKind::Item, 0, shown->Cell, {}, shown->Kind);
    }
    FHiddenItems.erase(FHiddenItems.begin(), shown);
}
