// artgen OUTDIR                 writes every picture as OUTDIR/<name>.png
// artgen --icons OUTDIR         writes the installed desktop icons as OUTDIR/<name>.png
// artgen --contact-sheet FILE   writes one labelled overview of all of them
#include "ArtCatalog.h"
#include "ContactSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <iterator>

namespace
{

// True-colour pictures go out as 24-bit RGB so every value, the key above all, survives;
// the icon keeps its 16-entry colour table and the desktop icons their transparency.
bool Save(const QImage &picture, const QString &path)
{
    const QImage stored = picture.format() == QImage::Format_Indexed8 || picture.hasAlphaChannel()
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB888);
    return stored.save(path, "PNG");
}

int WriteAll(const std::vector<TArtPicture> &pictures, const QString &folder)
{
    QDir().mkpath(folder);
    for (const TArtPicture &art : pictures) {
        const QString path = QDir(folder).filePath(art.Name + QStringLiteral(".png"));
        if (!Save(art.Draw(), path)) {
            QTextStream(stderr) << "artgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

int Usage()
{
    QTextStream(stderr) << "usage: artgen OUTDIR | artgen --icons OUTDIR | artgen --contact-sheet FILE\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-')))
        return WriteAll(ArtPictures(), args[0]);
    if (args.size() == 2 && args[0] == QLatin1String("--icons"))
        return WriteAll(DesktopIcons(), args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("--contact-sheet")) {
        std::vector<TArtPicture> everything = ArtPictures();
        std::ranges::move(DesktopIcons(), std::back_inserter(everything));
        if (Save(ContactSheet(everything), args[1]))
            return 0;
        QTextStream(stderr) << "artgen: cannot write " << args[1] << "\n";
        return 1;
    }
    return Usage();
}
