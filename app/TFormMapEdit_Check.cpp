// The map check on F7: what makes the edited map unplayable or unfair, in a message box.

#include "TFormMapEdit.h"

#include "EditorTexts.h"
#include "LintTexts.h"
#include "MapLint.h"
#include "TDialogs.h"

#include <QStringList>

#include <algorithm>

namespace
{

QString ChineseSymmetryName(TSymmetry symmetry)
{
    return QString::fromUtf8(WordsOf(symmetry).Property);
}

QString CellPrefix(const TCellPos &cell)
{
    return QStringLiteral("单元格 (%1, %2)：").arg(cell.Col).arg(cell.Row);
}

QString StartPixel(const TLintProblem &p)
{
    return QStringLiteral("(%1, %2)").arg(p.Start.X).arg(p.Start.Y);
}

QString StartProblem(const TLintProblem &p)
{
    switch (p.Rule) {
    case TLintRule::StartOutsideGrid:
        return PlayerName(p.Player) + QStringLiteral("的出生点 %1 在地图之外").arg(StartPixel(p));
    case TLintRule::StartOffCellCorner:
        return CellPrefix(p.Cell) + PlayerName(p.Player) +
               QStringLiteral("的出生点 %1 不在单元格的左上角").arg(StartPixel(p));
    case TLintRule::StartOnObject:
        return CellPrefix(p.Cell) + PlayerName(p.Player) +
               QStringLiteral("的出生点上有物件（对象索引 %1）").arg(p.Value);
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
        return QStringLiteral("地图不是%1的").arg(ChineseSymmetryName(p.Symmetry));
    }
    return {};
}

namespace
{

QString SymmetryText(const TLintReport &report)
{
    QStringList parts;
    for (const TSymmetry symmetry : AllSymmetries) {
        const TSymmetryBreaks &breaks = report.Symmetry[static_cast<int>(symmetry)];
        QString part =
            ChineseSymmetryName(symmetry) + (breaks.Holds() ? QStringLiteral(" 成立") : QStringLiteral(" 不成立"));
        if (breaks.Cells > 0)
            part += QStringLiteral("，%1 对单元格不同").arg(breaks.Cells);
        if (breaks.Players)
            part += QStringLiteral("，玩家位置不对称");
        parts << part;
    }
    return QStringLiteral("对称性：\n") + parts.join(QLatin1Char('\n'));
}

// A box taller than the screen hides its button, and a map of stray values has hundreds of
// problems: the box lists the first few, and its details the full list.
constexpr std::size_t ListedProblems = 3;

QString ReportText(const TLintReport &report)
{
    QStringList lines;
    if (report.Problems.empty())
        lines << QStringLiteral("地图检查：没有发现问题。");
    else
        lines << QStringLiteral("地图检查：发现 %1 个问题。").arg(report.Problems.size());
    const std::size_t listed = std::min(report.Problems.size(), ListedProblems);
    for (std::size_t i = 0; i < listed; ++i)
        lines << LintProblemText(report.Problems[i]);
    if (listed < report.Problems.size())
        lines << QStringLiteral("……另有 %1 个问题未列出，详细信息中列出全部").arg(report.Problems.size() - listed);
    lines << QString() << SymmetryText(report);
    return lines.join(QLatin1Char('\n'));
}

QString ReportDetails(const TLintReport &report)
{
    QStringList lines;
    for (const TLintProblem &problem : report.Problems)
        lines << LintProblemText(problem);
    return lines.join(QLatin1Char('\n'));
}

// The cells the problems name, each once; a start off the field and a broken symmetry name
// no cell of it.
std::vector<QPoint> ProblemCells(const TLintReport &report)
{
    std::vector<QPoint> cells;
    for (const TLintProblem &problem : report.Problems) {
        const QPoint cell(problem.Cell.Col, problem.Cell.Row);
        const bool named = problem.Rule != TLintRule::StartOutsideGrid && problem.Rule != TLintRule::NotSymmetric;
        if (named && TMapDocument::InGrid(cell.x(), cell.y()) && std::ranges::find(cells, cell) == cells.end())
            cells.push_back(cell);
    }
    return cells;
}

} // namespace

// The field shows where the problems are for as long as the report is open.
void TFormMapEdit::MCheckMapClick()
{
    const TLintReport report = LintMap(FDocument);
    FProblemCells = ProblemCells(report);
    DrawFrame();
    FDialogs.Report(this, ReportText(report), ReportDetails(report));
    FProblemCells.clear();
    DrawFrame();
}
