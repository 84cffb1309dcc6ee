#pragma once

#include <QByteArray>

#include <filesystem>

/// Writes the exported map `text` to `out` and, with `pictures`, the sheets' pictures beside it,
/// each as a map is saved (ResolveWriteTarget, WriteFileWithoutLoss). Every output is checked before any is
/// written, so a refusal leaves the folder as it was: one the save path would refuse (a
/// folder, a read-only file, a loop of links, a name too long), one that is the map being
/// exported (`map`) by any name or link, and a picture that is a link to anything but a PNG
/// picture. Throws EFCreateError naming the output and why.
void WriteExportFiles(const std::filesystem::path &map, const std::filesystem::path &out, const QByteArray &text,
                      bool pictures = true);
