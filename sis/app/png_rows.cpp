/*
 * Reads a PNG row by row through libpng into memory laid out as a QImage format, without holding
 * the whole picture. Open reads the header, picks the format and sets up libpng's conversions to
 * match it; Read then delivers the rows from top to bottom. Both share State, which owns the file
 * and libpng's structures and counts the rows handed out. Errors in libpng come back by a long
 * jump, so each of the two sets its own landing point before it calls on.
 */
#include "sis/app/png_rows.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace sis {

// Owns all that Open acquires, so each early return there cleans up by dropping the object. The
// destructor copes with a half-built state: the file may be open with no png, or png made without
// info.
struct PngRows::State {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QString name;
    // libpng's last complaint, for the error a failed call gives.
    QString message;
    // The row the next Read must start at.
    int next = 0;
    int height = 0;

    ~State()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file)
            std::fclose(file);
    }
};

namespace {

// libpng requires that an error handler doesn't return. The text is stored in State first, because
// the jump itself carries only a number.
void Complain(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngRows::State*>(png_get_error_ptr(png));
    state->message = QStringLiteral("libpng: %1").arg(QString::fromUtf8(message));
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

}  // namespace

bool LooksLikePng(const QString& path)
{
    QFile file(path);
    // A file shorter than the signature gives a shorter array, which compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// Null comes in two kinds: with error set when reading failed, and with error left alone when the
// file is a PNG of a kind not handled here. After a null, shape may be partly filled.
std::unique_ptr<PngRows> PngRows::Open(const QString& path, ScanShape& shape, QString& error)
{
    std::unique_ptr<PngRows> rows(new PngRows);
    rows->state_ = std::make_unique<State>();
    State& s = *rows->state_;
    s.name = QFileInfo(path).fileName();
    s.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!s.file) {
        error = QStringLiteral("%1: cannot be read").arg(s.name);
        return nullptr;
    }
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, Complain, Warn);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        error = QStringLiteral("%1: out of memory").arg(s.name);
        return nullptr;
    }
    // A libpng error in any call below lands here. rows and s are set before this point and not
    // changed after it, so they still hold after the jump.
    if (setjmp(png_jmpbuf(s.png))) {
        error = QStringLiteral("%1: %2").arg(s.name, s.message);
        return nullptr;
    }
    png_init_io(s.png, s.file);
    png_read_info(s.png, s.info);
    const int depth = png_get_bit_depth(s.png, s.info);
    const int type = png_get_color_type(s.png, s.info);
    // Interlaced rows are spread over several passes across the picture, so they can't be
    // delivered once each from the top.
    if (png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE)
        return nullptr;
    const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // PNG stores 16-bit samples high byte first, while QImage expects the machine's order.
    if (depth == 16 && little)
        png_set_swap(s.png);
    switch (type) {
    case PNG_COLOR_TYPE_GRAY:
        if (depth < 8)
            return nullptr;
        shape.format = depth == 16 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
        break;
    case PNG_COLOR_TYPE_PALETTE: {
        if (depth == 1)
            return nullptr;
        // Spreads 2-bit and 4-bit indices to a byte each, as Format_Indexed8 needs.
        png_set_packing(s.png);
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(s.png, s.info, &palette, &count);
        png_bytep alpha = nullptr;
        int alphas = 0;
        png_get_tRNS(s.png, s.info, &alpha, &alphas, nullptr);
        // If entry i is the opaque grey i for all 256 entries, the index already is the grey
        // value, and the rows can pass as greyscale with no colour table. One entry off, say 7 as
        // (7,7,8), keeps the palette.
        bool greys = count == 256;
        for (int i = 0; i < count; ++i) {
            // The transparency table may be shorter than the palette; the entries beyond it are
            // opaque.
            const int a = i < alphas ? alpha[i] : 255;
            shape.colours << qRgba(palette[i].red, palette[i].green, palette[i].blue, a);
            greys = greys && palette[i].red == i && palette[i].green == i && palette[i].blue == i && a == 255;
        }
        shape.format = greys ? QImage::Format_Grayscale8 : QImage::Format_Indexed8;
        if (greys)
            shape.colours.clear();
        break;
    }
    case PNG_COLOR_TYPE_RGB:
        // Three bytes a pixel as the file has them; 16 bits a sample with an opaque fourth.
        if (depth == 16)
            png_set_filler(s.png, 0xffff, PNG_FILLER_AFTER);
        shape.format = depth == 16 ? QImage::Format_RGBX64 : QImage::Format_RGB888;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        // 0xAARRGGBB in the machine's order.
        if (depth == 8 && little)
            png_set_bgr(s.png);
        else if (depth == 8)
            png_set_swap_alpha(s.png);
        shape.format = depth == 16 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
        break;
    default:
        // Grey with alpha ends here.
        return nullptr;
    }
    // Must follow all the conversions chosen above and precede the first row, as it makes them
    // take effect.
    png_read_update_info(s.png, s.info);
    shape.size = QSize(static_cast<int>(png_get_image_width(s.png, s.info)), static_cast<int>(png_get_image_height(s.png, s.info)));
    s.height = shape.size.height();
    return rows;
}

PngRows::~PngRows() = default;

bool PngRows::Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error)
{
    State& s = *state_;
    // Rows can't be skipped or repeated: after rows 0 to 99 the next call must have first at 100.
    if (first != s.next || first + count > s.height) {
        error = QStringLiteral("%1: rows asked for out of order").arg(s.name);
        return false;
    }
    // Set again because the landing point made in Open ended when Open returned.
    if (setjmp(png_jmpbuf(s.png))) {
        error = QStringLiteral("%1: %2").arg(s.name, s.message);
        return false;
    }
    // Rows are placed by bytesPerLine, so padding at the end of a line is left untouched. The
    // buffer must have room for count such lines.
    for (int row = 0; row < count; ++row)
        png_read_row(s.png, rows + row * bytesPerLine, nullptr);
    s.next += count;
    return true;
}

}  // namespace sis
