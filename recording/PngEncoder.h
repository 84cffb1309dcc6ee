#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

/// The bytes of a PNG file that holds `picture` losslessly (no alpha, 8 bits a sample).
/// A picture of at most 256 colours, as a drawn field is, becomes an indexed PNG: a third of
/// the raw bytes of RGB, so deflate at level 6 costs about what RGB costs at level 1 and the
/// file is several times smaller than either. More colours (a smoothed thumbnail) go as RGB.
std::vector<std::uint8_t> EncodePng(const QImage &picture);
