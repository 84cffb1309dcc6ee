/*
 * Formats play events as text lines. Each line is the step number, then the event's word, then its
 * arguments: the player numbered from 1, cells as column and row, and item names.
 */
#include "PlayEventText.h"

namespace
{
std::string Cell(TPlayCell cell)
{
    return std::to_string(cell.Col) + ' ' + std::to_string(cell.Row);
}

std::string Player(const TPlayEvent &event)
{
    // Events number players from 0, and the text numbers them 1 and 2.
    return std::to_string(event.Player + 1);
}

std::string EventText(const TPlayEvent &event)
{
    switch (event.Kind) {
    case TPlayEventKind::Balloon:
        return "balloon " + Player(event) + ' ' + Cell(event.Cell);
    case TPlayEventKind::Burst:
        return "burst " + Cell(event.Cell);
    case TPlayEventKind::Destroy:
        return "destroy " + Cell(event.Cell);
    case TPlayEventKind::Walk:
        return "walk " + Player(event) + ' ' + Cell(event.Cell);
    case TPlayEventKind::Push:
        return "push " + Player(event) + ' ' + Cell(event.Cell) + ' ' + Cell(event.To);
    case TPlayEventKind::Trap:
        return "trap " + Player(event) + ' ' + Cell(event.Cell);
    case TPlayEventKind::Pop:
        return "pop " + Player(event);
    case TPlayEventKind::Pick:
        // A pick names both the cell and the item, so the line can be matched to the earlier item
        // event on that cell.
        return "pick " + Player(event) + ' ' + Cell(event.Cell) + ' ' + std::string(ItemName(event.Item));
    case TPlayEventKind::Item:
        return "item " + Cell(event.Cell) + ' ' + std::string(ItemName(event.Item));
    case TPlayEventKind::Out:
        return "out " + Player(event);
    case TPlayEventKind::End:
        // A negative player on the end event marks a draw; any other value names the winner.
        return event.Player < 0 ? "end draw" : "end winner " + Player(event);
    }
    // Reached only for a kind value outside the listed enumerators, which gives an empty text.
    return {};
}
} // namespace

std::string PlayEventLine(int step, const TPlayEvent &event)
{
    return std::to_string(step) + ' ' + EventText(event);
}

std::string_view ItemName(TItemKind kind)
{
    switch (kind) {
    case TItemKind::Water:
        return "water";
    case TItemKind::Flask:
        return "flask";
    case TItemKind::Skate:
        return "skate";
    }
    return {};
}
