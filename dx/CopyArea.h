#pragma once

#include <QImage>
#include <QRegion>

/// Copies `from` over `to` within `area` (clipped to `to`); both must have 32-bit pixels and
/// the same size, format and line length (std::invalid_argument otherwise).
void CopyArea(QImage &to, const QImage &from, const QRegion &area);
