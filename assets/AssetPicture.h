#pragma once

#include <QByteArray>
#include <QImage>

#include <string_view>

/// The picture packed at `resource` (":/assets/<name>.png"). Pictures that the build stored
/// decoded as well (":/assets/decoded/<name>.rgb32") come from there in Format_RGB32, the
/// same pixels the PNG holds, without a decode (and, where they can, without a copy: the
/// picture then refers to the program's own read-only bytes); the others are read from their
/// PNG. A null image when neither exists.
QImage AssetPicture(std::string_view resource);

/// The decoded form: width and height as two little-endian 32-bit words, then the RGB32
/// pixels row by row without padding.
QByteArray EncodeDecodedPicture(const QImage &picture);
