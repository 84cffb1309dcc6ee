#include "ArtCatalog.h"

std::vector<TArtPicture> artPictures()
{
    return {
        {QStringLiteral("tile"), drawTile},       {QStringLiteral("building"), drawBuilding},
        {QStringLiteral("box"), drawBox},         {QStringLiteral("boob"), drawBoob},
        {QStringLiteral("boom"), drawBoom},       {QStringLiteral("button"), drawButton},
        {QStringLiteral("cursor"), drawCursor},   {QStringLiteral("dead"), drawDead},
        {QStringLiteral("death"), drawDeath},     {QStringLiteral("dialog"), drawDialog},
        {QStringLiteral("eye"), drawEye},         {QStringLiteral("flag"), drawFlag},
        {QStringLiteral("goods"), drawGoods},     {QStringLiteral("player1"), drawPlayer1},
        {QStringLiteral("player2"), drawPlayer2}, {QStringLiteral("wing"), drawWing},
        {QStringLiteral("backdrop"), drawBackdrop}, {QStringLiteral("icon"), drawIcon},
    };
}
