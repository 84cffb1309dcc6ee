#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

/// Draws one picture, at its exact size.
using TDrawPicture = std::function<QImage()>;

struct TArtPicture
{
    QString Name; ///< file base name: "<Name>.png"
    TDrawPicture Draw;
    int ContactScale = 2; ///< enlargement on the contact sheet
};

/// The sixteen sheets in list order, then the backdrop and the icon.
std::vector<TArtPicture> artPictures();

/// The installed icons: "app-<size>" for the application and "mapfile-<size>" for map
/// files, at every size of the desktop's icon theme.
std::vector<TArtPicture> desktopIcons();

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
QImage drawAppIcon(int size);
QImage drawMapFileIcon(int size);
