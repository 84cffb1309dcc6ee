#include "ArtCatalog.h"

#include <algorithm>
#include <utility>

std::vector<TArtPicture> artPictures()
{
    return {
        {QStringLiteral("tile"), drawTile},
        {QStringLiteral("building"), drawBuilding},
        {QStringLiteral("box"), drawBox},
        {QStringLiteral("boob"), drawBoob},
        {QStringLiteral("boom"), drawBoom},
        {QStringLiteral("button"), drawButton},
        {QStringLiteral("cursor"), drawCursor},
        {QStringLiteral("dead"), drawDead},
        {QStringLiteral("death"), drawDeath},
        {QStringLiteral("dialog"), drawDialog},
        {QStringLiteral("eye"), drawEye},
        {QStringLiteral("flag"), drawFlag},
        {QStringLiteral("goods"), drawGoods},
        {QStringLiteral("player1"), drawPlayer1},
        {QStringLiteral("player2"), drawPlayer2},
        {QStringLiteral("wing"), drawWing},
        {QStringLiteral("backdrop"), drawBackdrop, 1},
        {QStringLiteral("icon"), drawIcon, 4},
    };
}

std::vector<TArtPicture> desktopIcons()
{
    using TDrawIcon = QImage (*)(int size);
    const std::pair<QString, TDrawIcon> kinds[] = {{QStringLiteral("app"), drawAppIcon},
                                                   {QStringLiteral("mapfile"), drawMapFileIcon}};
    std::vector<TArtPicture> icons;
    for (const auto &[kind, draw] : kinds)
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            // Small sizes enlarged more, so every size can be judged pixel by pixel.
            const int scale = std::max(1, 128 / size);
            icons.push_back({QStringLiteral("%1-%2").arg(kind).arg(size), [=] { return draw(size); }, scale});
        }
    return icons;
}
