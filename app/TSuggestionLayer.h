#pragma once

#include "BalanceSuggest.h"
#include "TMapDocument.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/// F9's suggestions over the field, for the map they were made for: each suggestion's cells
/// outlined in its own colour, with a label of its number and expected share that a click
/// chooses.
class TSuggestionLayer
{
public:
    TSuggestionLayer(const TMapDocument &of, TSuggestResult result, const QFont &font);

    const TMapDocument &Of() const { return FOf; }
    const TSuggestResult &Result() const { return FResult; }
    /// Where suggestion `index`'s label lies on the field.
    QRect LabelRect(int index) const { return FLabels[static_cast<std::size_t>(index)]; }
    /// The suggestion whose label holds `pixel`, if any.
    std::optional<int> LabelAt(QPoint pixel) const;
    /// "1. 玩家一 52 %（现在 64 %）".
    QString LabelText(int index) const;

    /// `field` with the suggestions drawn over it, drawn again only for a new field.
    const QImage &Over(const QImage &field, std::uint64_t generation);

private:
    void PlaceLabels();
    void Draw(QImage &image) const;

    TMapDocument FOf;
    TSuggestResult FResult;
    QFont FFont;
    std::vector<QRect> FLabels;
    QImage FShown;
    std::optional<std::uint64_t> FShownOver;
};
