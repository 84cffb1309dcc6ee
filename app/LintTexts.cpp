/*
 * Words each map-check problem as a Chinese sentence, mostly prefixed by the cell's column and
 * row. The four start rules go through StartProblem, which also names the player. Index limits
 * come from the pattern counts of the ground, building and box pages.
 */
#include "LintTexts.h"

#include "EditorTexts.h"
#include "MapPatterns.h"

namespace
{

QString CellPrefix(const TCellPos &cell)
{
    // Column before row, e.g. "单元格 (3, 4)：".
    return QStringLiteral("单元格 (%1, %2)：").arg(cell.Col).arg(cell.Row);
}

QString StartPixel(const TLintProblem &p)
{
    // The start's position in pixels, not in cells.
    return QStringLiteral("(%1, %2)").arg(p.Start.X).arg(p.Start.Y);
}

QString StartProblem(const TLintProblem &p)
{
    switch (p.Rule) {
    case TLintRule::StartOutsideGrid:
        // No cell prefix here: a start outside the grid has no cell in the map.
        return PlayerName(p.Player) + QStringLiteral("的出生点 %1 在地图之外").arg(StartPixel(p));
    case TLintRule::StartOffCellCorner:
        return CellPrefix(p.Cell) + PlayerName(p.Player) +
               QStringLiteral("的出生点 %1 不在单元格的左上角").arg(StartPixel(p));
    case TLintRule::StartOnObject:
        return CellPrefix(p.Cell) + PlayerName(p.Player) +
               QStringLiteral("的出生点上有物件（对象索引 %1）").arg(p.Value);
    // From LintProblemText only NoEscape reaches this branch. The range shown is the default of
    // TLintOptions, not whatever the check ran with.
    default:
        return CellPrefix(p.Cell) + PlayerName(p.Player) +
               QStringLiteral("放下第一个炸弹（范围 %1）后无处躲避").arg(TLintOptions{}.Range);
    }
}

} // namespace

QString LintProblemText(const TLintProblem &p)
{
    switch (p.Rule) {
    case TLintRule::StartOutsideGrid:
    case TLintRule::StartOffCellCorner:
    case TLintRule::StartOnObject:
    case TLintRule::NoEscape:
        return StartProblem(p);
    case TLintRule::StartsShareCell:
        return CellPrefix(p.Cell) + QStringLiteral("两名玩家的出生点在同一个单元格");
    case TLintRule::PlayersCannotMeet:
        return CellPrefix(p.Cell) + QStringLiteral("两名玩家之间没有由空地或可摧毁物件连成的通路");
    case TLintRule::GroundOutOfRange:
        return CellPrefix(p.Cell) +
               QStringLiteral("地表索引 %1 超出 0 … %2").arg(p.Value).arg(PagePatternCount(GroundPage));
    case TLintRule::BuildingOutOfRange:
        return CellPrefix(p.Cell) +
               QStringLiteral("对象索引 %1 超出建筑图案 1 … %2").arg(p.Value).arg(PagePatternCount(BuildingPage));
    case TLintRule::BoxOutOfRange:
        return CellPrefix(p.Cell) +
               QStringLiteral("对象索引 %1 超出爆炸物图案 1 … %2").arg(p.Value).arg(PagePatternCount(BoxPage));
    case TLintRule::CanMoveNotFlag:
        return CellPrefix(p.Cell) + QStringLiteral("能被移动 为 %1，不是 0 或 1").arg(p.Value);
    case TLintRule::CanDestroyNotFlag:
        return CellPrefix(p.Cell) + QStringLiteral("能被摧毁 为 %1，不是 0 或 1").arg(p.Value);
    case TLintRule::NotSymmetric:
        // A symmetry problem concerns the whole map, so it has no cell prefix.
        return QStringLiteral("地图不是%1的").arg(ChineseSymmetryName(p.Symmetry));
    }
    // A value outside the enum gives an empty text.
    return {};
}

QString ChineseSymmetryName(TSymmetry symmetry)
{
    return QString::fromUtf8(WordsOf(symmetry).Property);
}
