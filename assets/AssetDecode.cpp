// Build-time tool: decodes one PNG into the raw form AssetPicture reads, so the programs copy
// pixels at start-up instead of inflating and unfiltering PNG.
// Usage: assetdecode IN.png OUT.rgb32
#include "AssetPicture.h"

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetdecode IN.png OUT.rgb32\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (picture.isNull() || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "assetdecode: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    const QByteArray raw = EncodeDecodedPicture(picture);
    return out.write(raw) == raw.size() && out.flush() ? 0 : 1;
}
