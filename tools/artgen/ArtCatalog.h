#pragma once

#include <QImage>
#include <QString>

#include <vector>

/// Draws one picture, at its exact size.
using TDrawPicture = QImage (*)();

struct TArtPicture
{
    QString Name; ///< file base name: "<Name>.png"
    TDrawPicture Draw;
};

/// The sixteen sheets in list order, then the backdrop and the icon.
std::vector<TArtPicture> artPictures();

QImage drawTile();
QImage drawBuilding();
QImage drawBox();
QImage drawBoob();
QImage drawBoom();
QImage drawButton();
QImage drawCursor();
QImage drawDead();
QImage drawDeath();
QImage drawDialog();
QImage drawEye();
QImage drawFlag();
QImage drawGoods();
QImage drawPlayer1();
QImage drawPlayer2();
QImage drawWing();
QImage drawBackdrop();
QImage drawIcon();
