/*
 * A script names its map by the file's name, or "(unsaved)" for an empty path, and by the hex
 * SHA-256 of the image bytes.
 */
#include "ScriptMapOf.h"

#include <QCryptographicHash>

TScriptMap ScriptMapOf(const std::filesystem::path &file, const TMapDocument &map)
{
    const TMapImage image = map.Image();
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(image.data(), qsizetype(image.size())), QCryptographicHash::Sha256);
    return {file.empty() ? std::string("(unsaved)") : file.filename().string(), digest.toHex().toStdString()};
}
