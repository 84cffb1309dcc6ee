#pragma once

#include <QByteArray>

#include <filesystem>

/// Writes the exported map `text` to `out` and, with `pictures`, the sheets' pictures beside it,
/// each as a map is saved (ResolveWriteTarget, WriteFileWithoutLoss). Every output is checked before any is
/// written, so a refusal leaves the folder as it was: what CheckOutputTargets refuses with `map`
/// as the map read (EOutputRefusal), and a picture that is a link to anything but a PNG picture
/// (EFCreateError naming the output and why).
void WriteExportFiles(const std::filesystem::path &map, const std::filesystem::path &out, const QByteArray &text,
                      bool pictures = true);
