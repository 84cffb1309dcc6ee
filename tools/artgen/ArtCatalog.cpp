/*
 * Lists every picture artgen draws as a name, a drawing function and a contact-sheet enlargement.
 * ArtPictures is a fixed list where only the backdrop (1) and the icon (4) override the default of
 * 2; DesktopIcons builds entries from two icon kinds at seven sizes, each a closure drawing one
 * size.
 */
#include "ArtCatalog.h"

#include <algorithm>
#include <utility>

std::vector<TArtPicture> ArtPictures()
{
    return {
        {QStringLiteral("tile"), DrawTile},
        {QStringLiteral("building"), DrawBuilding},
        {QStringLiteral("box"), DrawBox},
        {QStringLiteral("boob"), DrawBoob},
        {QStringLiteral("boom"), DrawBoom},
        {QStringLiteral("button"), DrawButton},
        {QStringLiteral("cursor"), DrawCursor},
        {QStringLiteral("dead"), DrawDead},
        {QStringLiteral("death"), DrawDeath},
        {QStringLiteral("dialog"), DrawDialog},
        {QStringLiteral("eye"), DrawEye},
        {QStringLiteral("flag"), DrawFlag},
        {QStringLiteral("goods"), DrawGoods},
        {QStringLiteral("player1"), DrawPlayer1},
        {QStringLiteral("player2"), DrawPlayer2},
        {QStringLiteral("wing"), DrawWing},
        {QStringLiteral("backdrop"), DrawBackdrop, 1},
        {QStringLiteral("icon"), DrawIcon, 4},
    };
}

std::vector<TArtPicture> DesktopIcons()
{
    using TDrawIcon = QImage (*)(int size);
    const std::pair<QString, TDrawIcon> kinds[] = {{QStringLiteral("app"), DrawAppIcon},
                                                   {QStringLiteral("mapfile"), DrawMapFileIcon}};
    std::vector<TArtPicture> icons;
    for (const auto &[kind, draw] : kinds)
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            // Small sizes enlarged more, so every size can be judged pixel by pixel.
            const int scale = std::max(1, 128 / size);
            // Named like "app-16"; size is copied into the closure, so each entry keeps its own
            // size; 128 / 16 gives 8, while 256 gives 0, raised to 1.
            icons.push_back({QStringLiteral("%1-%2").arg(kind).arg(size), [=] { return draw(size); }, scale});
        }
    return icons;
}
