#include "support/scan_bytes.h"

#include <QtEndian>

namespace scan_bytes {
namespace {

quint32 Crc(const QByteArray& bytes)
{
    quint32 c = 0xffffffff;
    for (const char byte : bytes) {
        c ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320 & (0 - (c & 1)));
    }
    return ~c;
}

QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray BigEndian16(quint16 value)
{
    QByteArray bytes(2, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(static_cast<quint32>(data.size())) + typed + BigEndian32(Crc(typed));
}

// A JPEG marker segment: the marker, its length (itself included) and its body.
QByteArray Segment(quint8 marker, const QByteArray& body)
{
    return QByteArray(1, '\xff') + char(marker) + BigEndian16(static_cast<quint16>(body.size() + 2)) + body;
}

}  // namespace

QByteArray Png(const PngHeader& header, const QByteArray& rows)
{
    const QByteArray ihdr = BigEndian32(header.width) + BigEndian32(header.height) + char(header.depth) +
                            char(header.colour) + QByteArray(2, '\0') + char(header.interlace);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", qCompress(rows).mid(4)) +
           Chunk("IEND", {});
}

QByteArray ProgressiveJpegHead(quint16 width, quint16 height)
{
    // One quantisation table of ones; three components at full resolution; one DC Huffman
    // table of a single code; the first DC scan of all three.
    const QByteArray frame = QByteArray(1, 8) + BigEndian16(height) + BigEndian16(width) +
                             QByteArray("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    QByteArray huffman(1, 0);
    huffman += char(1);
    huffman += QByteArray(15, 0);
    huffman += QByteArray(1, 0);
    return QByteArray("\xff\xd8", 2) + Segment(0xdb, QByteArray(1, 0) + QByteArray(64, 1)) + Segment(0xc2, frame) +
           Segment(0xc4, huffman) + Segment(0xda, QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 10)) +
           QByteArray(120, 0) + QByteArray("\xff\xd9", 2);
}

}  // namespace scan_bytes
