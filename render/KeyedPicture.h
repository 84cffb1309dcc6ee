#pragma once

#include <QImage>
#include <QRgb>

/// `picture` with its pixels of colour `key` (alpha ignored) made fully transparent, for
/// drawing a keyed sheet's pattern with a painter.
QImage KeyedOut(const QImage &picture, QRgb key);
