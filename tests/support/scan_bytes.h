#pragma once
// Scan files made byte by byte, so that a test can make one whose header says what its data
// does not bear out.

#include <QByteArray>

namespace scan_bytes {

struct PngHeader {
    quint32 width = 1, height = 1;
    quint8 depth = 8;
    quint8 colour = 0;  // 0 grey, 2 colour, 3 palette
    quint8 interlace = 0;
};

// A PNG of that header whose image data is `rows` (each row its filter byte and samples), as
// many or as few as given.
QByteArray Png(const PngHeader& header, const QByteArray& rows);

// The head of a progressive colour JPEG of that size: tables, frame and the first scan, with a
// few bytes of its data and no more.
QByteArray ProgressiveJpegHead(quint16 width, quint16 height);

}  // namespace scan_bytes
