#pragma once

#include <QByteArray>
#include <QList>

#include <zlib.h>

// Layer data as Tiled stores it, made here independently of the bridge's own decoder.

inline QByteArray LittleEndian(const QList<quint32> &gids)
{
    QByteArray bytes;
    for (const quint32 gid : gids)
        for (int i = 0; i < 4; ++i)
            bytes += char((gid >> (8 * i)) & 0xFF);
    return bytes;
}

// zlib's deflate with its own wrapper (window bits 15) or gzip's (31).
inline QByteArray Deflate(const QByteArray &bytes, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}
