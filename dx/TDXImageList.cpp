/*
 * Builds and keeps the named sprite sheets. A factory decodes the chosen SheetTable pictures into
 * items, Add appends each one and indexes the first of each case-folded name, and Find looks names
 * up through that index. Prepare records the drawing format and converts every item; Add and
 * Restore reuse the recorded format, so sheets added later or rebuilt match it. BuildColorTable
 * fills a fixed table that does not depend on the sheets.
 */
#include "TDXImageList.h"

#include "AssetPicture.h"
#include "EPictureCollectionError.h"
#include "SheetTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{

// Case folding makes "Grass" and "GRASS" share one key.
QString IndexKey(const QString &name)
{
    return name.toCaseFolded();
}

void PutEntry(TColorTable &table, int entry, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Each entry is four bytes in blue, green, red, reserved order, so entry 249 starts at byte
    // 996.
    const auto at = std::size_t(entry) * 4;
    table[at] = blue;
    table[at + 1] = green;
    table[at + 2] = red;
    table[at + 3] = 0;
}

} // namespace

std::unique_ptr<TDXImageList> TDXImageList::FromSheetTable()
{
    std::vector<std::string_view> all;
    for (const TSheetInfo &info : SheetTable)
        all.push_back(info.Name);
    return FromSheetTable(all);
}

std::unique_ptr<TDXImageList> TDXImageList::FromSheetTable(std::span<const std::string_view> names)
{
    auto list = std::make_unique<TDXImageList>();
    for (const TSheetInfo &info : SheetTable) {
        // Walking the table rather than `names` keeps table order; a name the table lacks is
        // skipped without error.
        if (std::ranges::find(names, info.Name) == names.end())
            continue;
        QImage picture = AssetPicture(info.Picture);
        if (picture.isNull())
            throw std::runtime_error("cannot load the picture " + std::string(info.Picture));
        list->Add(TPictureCollectionItem(info, std::move(picture)));
    }
    return list;
}

void TDXImageList::Add(TPictureCollectionItem item)
{
    // Format_Invalid means Prepare has not run yet, so the item stays unprepared until it does.
    if (FPreparedFormat != QImage::Format_Invalid)
        item.Prepare(FPreparedFormat);
    // The first sheet of a name wins, as a search from the front of the list would find it.
    const QString key = IndexKey(item.Name);
    if (!FIndex.contains(key))
        FIndex.insert(key, FItems.size());
    FItems.push_back(std::move(item));
}

const TPictureCollectionItem &TDXImageList::Find(const QString &name) const
{
    const auto found = FIndex.constFind(IndexKey(name));
    if (found == FIndex.constEnd())
        throw EPictureCollectionError(name.toStdString());
    return FItems[*found];
}

void TDXImageList::Prepare(QImage::Format format)
{
    FPreparedFormat = format;
    for (TPictureCollectionItem &item : FItems)
        item.Prepare(format);
}

void TDXImageList::Restore()
{
    if (FPreparedFormat == QImage::Format_Invalid)
        return;
    for (TPictureCollectionItem &item : FItems)
        item.Unprepare();
    // The copies were all dropped above, so preparing again in the remembered format rebuilds each
    // one.
    Prepare(FPreparedFormat);
}

TColorTable TDXImageList::BuildColorTable() const
{
    struct TEntry
    {
        int Index;
        std::uint8_t Red, Green, Blue;
    };
    static constexpr TEntry standard[] = {
        {0, 0, 0, 0},         {1, 128, 0, 0},     {2, 0, 128, 0},     {3, 128, 128, 0},
        {4, 0, 0, 128},       {5, 128, 0, 128},   {6, 0, 128, 128},   {7, 192, 192, 192},
        {248, 128, 128, 128}, {249, 255, 0, 0},   {250, 0, 255, 0},   {251, 255, 255, 0},
        {252, 0, 0, 255},     {253, 255, 0, 255}, {254, 0, 255, 255}, {255, 255, 255, 255},
    };
    TColorTable table{};
    for (const TEntry &entry : standard)
        PutEntry(table, entry.Index, entry.Red, entry.Green, entry.Blue);
    return table;
}
