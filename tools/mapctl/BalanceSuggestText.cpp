/*
 * Formats a suggestion search for `balance --suggest`. SuggestText gives a verdict line for the
 * map as it is, then either a reason there is nothing to suggest or a numbered list of
 * suggestions. Each entry has player 1's new share, the verdict after the edits and the ready-made
 * `mapctl edit` command. SuggestJson gives one compact object per suggestion, one a line, and an
 * empty string when there are none.
 */
#include "BalanceSuggestText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace
{
std::string Percent(double share)
{
    // A share of 0.5234 prints as "52.3 %"; 16 bytes hold any share from 0 to 1.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

std::string EditLine(const std::string &mapName, const TSuggestion &suggestion)
{
    std::string line = "mapctl edit " + mapName;
    // The operations are appended in the order EditOperations returns them, each separated by a
    // space.
    for (const std::string &operation : EditOperations(suggestion.Edits))
        line += ' ' + operation;
    return line;
}
} // namespace

std::string SuggestText(const std::string &mapName, const TSuggestResult &result)
{
    std::string text = mapName + ": " + BalanceVerdictLine(result.Before) + '\n';
    // A fair map is reported as such even when suggestions are present; the empty case is checked
    // second.
    if (result.Before.Judgement.Verdict == TBalanceVerdict::Fair)
        return text + "  already fair: nothing to suggest\n";
    if (result.Suggestions.empty())
        return text + "  no edit lint takes was found\n";
    for (std::size_t i = 0; i < result.Suggestions.size(); ++i) {
        const TSuggestion &suggestion = result.Suggestions[i];
        // Suggestions are numbered from 1 and show the share before the edits next to the share
        // after.
        text += "  " + std::to_string(i + 1) + ". player 1 " + Percent(suggestion.After.FirstOfDecided.Share) +
                " (now " + Percent(result.Before.FirstOfDecided.Share) + "): " + BalanceVerdictLine(suggestion.After) +
                "\n     " + EditLine(mapName, suggestion) + '\n';
    }
    return text;
}

std::string SuggestJson(const std::string &mapName, const TSuggestResult &result)
{
    std::string lines;
    for (const TSuggestion &suggestion : result.Suggestions) {
        QJsonArray edits;
        for (const std::string &operation : EditOperations(suggestion.Edits))
            edits.append(QString::fromStdString(operation));
        const TInterval &interval = suggestion.After.Judgement.Interval;
        const QJsonObject object{
            {u"map"_s, QString::fromStdString(mapName)},
            {u"edits"_s, edits},
            {u"share_before"_s, result.Before.FirstOfDecided.Share},
            {u"share_after"_s, suggestion.After.FirstOfDecided.Share},
            {u"interval_after"_s, QJsonArray{interval.Low, interval.High}},
            {u"verdict_after"_s, QString::fromUtf8(BalanceVerdictName(suggestion.After.Judgement.Verdict))},
        };
        // Compact output keeps each object on a single line, so every line is one complete JSON
        // object.
        lines += QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
    }
    return lines;
}
