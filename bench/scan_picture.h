#pragma once
// The scans the benchmarks open: lines of a map on a pale ground, so that they compress as scans do.

#include <QImage>
#include <QPainter>

// A pale ground with dark contours; with `markerGrey` at 0 or more, the top `markerRows` rows
// are that grey, flat, for a look at the screen to tell the scan's first rows by.
inline QImage ScanPicture(int width, int height, bool grey, int markerGrey = -1, int markerRows = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(245, 240, 225));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(120, 80, 40), 3));
    for (int y = 0; y < height; y += 37)
        painter.drawLine(0, y, width, y + height / 5);
    painter.setPen(QPen(QColor(30, 90, 200), 5));
    for (int x = 0; x < width; x += 211)
        painter.drawLine(x, 0, x + width / 7, height);
    if (markerGrey >= 0)
        painter.fillRect(0, 0, width, markerRows, QColor(markerGrey, markerGrey, markerGrey));
    painter.end();
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}
