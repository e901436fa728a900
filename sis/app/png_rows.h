#pragma once
// A PNG scan read row after row, top to bottom, through libpng (which Qt's own reader stands on,
// so nothing more is loaded): the kinds of PNG the map window reads in bands, with the pixels
// Qt's reader gives them. Open gives nullptr, with an empty error, for a PNG of any other kind
// (interlaced; grey of fewer than 8 bits; grey with alpha; a palette of 1 bit), which is read
// whole instead; and nullptr with the reason for a file that is no readable PNG.

#include "sis/app/scan_reader_calls.h"

#include <QString>

#include <cstdio>
#include <memory>

namespace sis {

class PngRows {
public:
    static std::unique_ptr<PngRows> Open(const QString& path, ScanShape& shape, QString& error);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Reads `count` rows from `first` (the row after the last read) into `rows`, each
    // `bytesPerLine` long; false with the reason (after the file's name).
    bool Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error);

    // The file and libpng's reading of it.
    struct State;

private:
    PngRows() = default;
    std::unique_ptr<State> state_;
};

// The file starts as a PNG does.
bool LooksLikePng(const QString& path);

}  // namespace sis
