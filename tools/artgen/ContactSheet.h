#pragma once

#include "ArtCatalog.h"

#include <QImage>

#include <vector>

/// One labelled overview: every sheet enlarged 2x with its patterns pulled apart, then the
/// backdrop at 1x and the icon at 4x.
QImage contactSheet(const std::vector<TArtPicture> &pictures);
