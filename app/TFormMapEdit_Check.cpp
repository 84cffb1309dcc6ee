// The map check on F7: what makes the edited map unplayable or unfair, in a message box.

#include "TFormMapEdit.h"

#include "LintTexts.h"
#include "MapLint.h"
#include "TDialogs.h"

#include <QStringList>

#include <algorithm>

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
