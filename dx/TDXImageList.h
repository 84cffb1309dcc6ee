#pragma once

#include "TPictureCollectionItem.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// 256 entries of blue, green, red, reserved.
using TColorTable = std::array<std::uint8_t, 256 * 4>;

/// The named sprite sheets, found by name ignoring case through an index.
class TDXImageList
{
public:
    /// Loads the sixteen sheets of SheetTable from the program's resources.
    static std::unique_ptr<TDXImageList> FromSheetTable();

    void Add(TPictureCollectionItem item);
    const std::vector<TPictureCollectionItem> &Items() const { return FItems; }

    /// Throws EPictureCollectionError "Image '<name>' not found" when no sheet matches.
    const TPictureCollectionItem &Find(const QString &name) const;

    /// Prepares every sheet's drawing copy in `format` (the surface's pixel format).
    void Prepare(QImage::Format format);
    /// Drops and rebuilds the drawing copies, as after the display took them away.
    void Restore();

    /// The sixteen standard colours at entries 0..7 and 248..255, black elsewhere; sheets
    /// without a colour table of their own add nothing.
    TColorTable BuildColorTable() const;

private:
    std::vector<TPictureCollectionItem> FItems;
    QHash<QString, std::size_t> FIndex; ///< case-folded name -> position in FItems
    QImage::Format FPreparedFormat = QImage::Format_Invalid;
};
