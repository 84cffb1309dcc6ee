#pragma once

#include "ArtCatalog.h"

#include <QImage>

#include <vector>

/// One labelled overview: every picture enlarged by its contact scale, the patterns of a
/// sheet pulled apart.
QImage ContactSheet(const std::vector<TArtPicture> &pictures);
