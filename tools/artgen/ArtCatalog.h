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
std::vector<TArtPicture> ArtPictures();

/// The installed icons: "app-<size>" for the application and "mapfile-<size>" for map
/// files, at every size of the desktop's icon theme.
std::vector<TArtPicture> DesktopIcons();

QImage DrawTile();
QImage DrawBuilding();
QImage DrawBox();
QImage DrawBoob();
QImage DrawBoom();
QImage DrawButton();
QImage DrawCursor();
QImage DrawDead();
QImage DrawDeath();
QImage DrawDialog();
QImage DrawEye();
QImage DrawFlag();
QImage DrawGoods();
QImage DrawPlayer1();
QImage DrawPlayer2();
QImage DrawWing();
QImage DrawBackdrop();
QImage DrawIcon();
QImage DrawAppIcon(int size);
QImage DrawMapFileIcon(int size);
