#pragma once

#include "TPictureCollectionItem.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// 256 entries of blue, green, red, reserved.
using TColorTable = std::array<std::uint8_t, 256 * 4>;

/// The named sprite sheets, found by name ignoring case through an index.
class TDXImageList
{
public:
    /// Loads the sixteen sheets of SheetTable from the program's resources; throws
    /// std::runtime_error when a picture is missing from them.
    static std::unique_ptr<TDXImageList> FromSheetTable();
    /// The same, with only the sheets of SheetTable named in `names` (in table order):
    /// what is never drawn need not be decoded.
    static std::unique_ptr<TDXImageList> FromSheetTable(std::span<const std::string_view> names);

    /// Appends a sheet (prepared at once when the list already is); of two sheets whose
    /// names differ only in case, Find returns the first.
    void Add(TPictureCollectionItem item);
    const std::vector<TPictureCollectionItem> &Items() const { return FItems; }

    /// Throws EPictureCollectionError "Image '<name>' not found" when no sheet matches.
    const TPictureCollectionItem &Find(const QString &name) const;

    /// Prepares every sheet's drawing copy in `format` (the surface's pixel format, 32 bits).
    void Prepare(QImage::Format format);
    /// Drops and rebuilds the drawing copies, as after the display took them away; nothing
    /// before the first Prepare.
    void Restore();

    /// The sixteen standard colours at entries 0..7 and 248..255, black elsewhere. Only a
    /// picture with a colour table of its own could add colours, and every sheet is true
    /// colour, so the table is always this one.
    TColorTable BuildColorTable() const;

private:
    std::vector<TPictureCollectionItem> FItems;
    QHash<QString, std::size_t> FIndex; ///< case-folded name -> position in FItems
    QImage::Format FPreparedFormat = QImage::Format_Invalid;
};
