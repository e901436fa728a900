#include "sis/app/scan_bands.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

namespace sis {
namespace {

// GDAL keeps blocks it has read; a scan is read once, top to bottom, so a little will do.
constexpr GIntBig kBlockCacheBytes = 32 * 1024 * 1024;

void PrepareGdal()
{
    [[maybe_unused]] static const bool prepared = [] {
        // No .aux.xml beside the scan.
        CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
        // A JPEG cut short or damaged is refused, as a PNG or TIFF is, rather than shown with
        // grey where its data is missing.
        CPLSetConfigOption("GDAL_ERROR_ON_LIBJPEG_WARNING", "YES");
        // A progressive JPEG of more scans than any encoder writes is refused rather than decoded
        // over and over (GDAL's own default, stated).
        CPLSetConfigOption("GDAL_JPEG_MAX_ALLOWED_SCAN_NUMBER", "100");
        GDALSetCacheMax64(kBlockCacheBytes);
        GDALAllRegister();
        return true;
    }();
}

// What libjpeg may hold for a scan: a progressive JPEG's coefficients are held whole while it is
// read. libjpeg takes its limit from the environment when a decoder is made (GDAL's own setting
// of that name would only lift GDAL's check of it, leaving libjpeg unbounded). It changes only
// when the limit does, once a run in sis.
void LimitLibjpeg(int megabytes)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const QByteArray value = QByteArray::number(megabytes).append('M');
    if (qgetenv("JPEGMEM") != value)
        qputenv("JPEGMEM", value);
}

// An interlaced PNG comes whole from GDAL's driver, in a buffer of its own besides the image:
// such a scan is read whole by Qt's reader into the image alone.
bool InterlacedPng(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The signature, then IHDR: length, type, width, height, depth, colour, compression,
    // filter, interlace.
    const QByteArray head = file.read(29);
    return head.size() == 29 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" && head[28] != 0;
}

// The GDAL error of this thread while it lives, instead of GDAL's printing it.
class QuietErrors {
public:
    QuietErrors()
    {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietErrors() { CPLPopErrorHandler(); }
    QString Message() const { return QString::fromUtf8(CPLGetLastErrorMsg()); }
};

// "name (AUTHORITY:code)", or the name alone.
QString CrsName(OGRSpatialReferenceH crs)
{
    const char* name = OSRGetName(crs);
    QString text = QString::fromUtf8(name ? name : "");
    const char* authority = OSRGetAuthorityName(crs, nullptr);
    const char* code = OSRGetAuthorityCode(crs, nullptr);
    if (authority && code)
        text += QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(authority), QString::fromUtf8(code));
    return text;
}

// GDAL's progress callback of a band read: false stops the read.
int CPL_STDCALL GoOn(double, const char*, void* guard)
{
    return static_cast<const ScanGuard*>(guard)->Stopped() ? FALSE : TRUE;
}

GDALColorInterp Interpretation(GDALDatasetH dataset, int band)
{
    return GDALGetRasterColorInterpretation(GDALGetRasterBand(dataset, band));
}

}  // namespace

std::unique_ptr<ScanBands> ScanBands::Open(const QString& path, const ScanGuard& guard, QString& error)
{
    PrepareGdal();
    QuietErrors quiet;
    LimitLibjpeg(guard.DecoderLimitMb());
    const char* const drivers[] = {"PNG", "GTiff", "JPEG", nullptr};
    GDALDatasetH dataset = GDALOpenEx(path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr);
    if (!dataset)
        return nullptr;
    std::unique_ptr<ScanBands> bands(new ScanBands(dataset, QFileInfo(path).fileName(), guard));
    bands->size_ = QSize(GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset));
    const int count = GDALGetRasterCount(dataset);
    const bool png = std::strcmp(GDALGetDriverShortName(GDALGetDatasetDriver(dataset)), "PNG") == 0;
    if (count < 1 || (png && InterlacedPng(path)))
        return nullptr;
    const GDALDataType type = GDALGetRasterDataType(GDALGetRasterBand(dataset, 1));
    if (type != GDT_Byte && type != GDT_UInt16)
        return nullptr;
    const bool indices = count == 1 && Interpretation(dataset, 1) == GCI_PaletteIndex;
    for (int band = 1; band <= count; ++band) {
        GDALRasterBandH raster = GDALGetRasterBand(dataset, band);
        if (GDALGetRasterDataType(raster) != type)
            return nullptr;
        // Samples narrower than their type: GDAL gives them unscaled (a grey of 4 bits as 0 to
        // 15, of 12 as 0 to 4095), where Qt's reader scales them or keeps a bit a pixel packed.
        // Palette indices of 2 or 4 bits are the same 8-bit indices to both.
        const char* bits = GDALGetMetadataItem(raster, "NBITS", "IMAGE_STRUCTURE");
        if (bits && !(indices && (std::strcmp(bits, "2") == 0 || std::strcmp(bits, "4") == 0)))
            return nullptr;
    }
    const bool wide = type == GDT_UInt16;
    if (indices && !wide) {
        GDALColorTableH table = GDALGetRasterColorTable(GDALGetRasterBand(dataset, 1));
        if (!table || GDALGetPaletteInterpretation(table) != GPI_RGB)
            return nullptr;
        bool greys = GDALGetColorEntryCount(table) == 256;
        for (int i = 0; i < GDALGetColorEntryCount(table) && i < 256; ++i) {
            GDALColorEntry entry;
            GDALGetColorEntryAsRGB(table, i, &entry);
            bands->colours_ << qRgba(entry.c1, entry.c2, entry.c3, entry.c4);
            greys = greys && entry.c1 == i && entry.c2 == i && entry.c3 == i && entry.c4 == 255;
        }
        bands->format_ = greys ? QImage::Format_Grayscale8 : QImage::Format_Indexed8;
        if (greys)
            bands->colours_.clear();
    } else if (count == 1 && Interpretation(dataset, 1) == GCI_GrayIndex) {
        bands->format_ = wide ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
    } else if (count == 3 && Interpretation(dataset, 1) == GCI_RedBand) {
        bands->format_ = wide ? QImage::Format_RGBX64 : QImage::Format_RGB888;
    } else if (count == 4 && Interpretation(dataset, 1) == GCI_RedBand && Interpretation(dataset, 4) == GCI_AlphaBand) {
        bands->format_ = wide ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    } else {
        return nullptr;
    }
    // The header's word is all there is yet: nothing is held for the pixels before it is checked,
    // nor for a block (a TIFF strip may claim the whole image) that the decoder would hold.
    int blockWidth = 0, blockHeight = 0;
    GDALGetBlockSize(GDALGetRasterBand(dataset, 1), &blockWidth, &blockHeight);
    const qint64 blockBytes = qint64{blockWidth} * blockHeight * (wide ? 2 : 1) * count;
    const int bitsPerPixel = QImage::toPixelFormat(bands->format_).bitsPerPixel();
    if (auto refused = guard.Refusal(bands->size_, bitsPerPixel); refused || (refused = guard.BufferRefusal(blockBytes, "block"))) {
        error = QStringLiteral("%1: %2").arg(bands->name_, *refused);
        return nullptr;
    }
    return bands;
}

ScanBands::~ScanBands() { GDALClose(static_cast<GDALDatasetH>(dataset_)); }

bool ScanBands::Read(int first, int count, uchar* rows, qsizetype bytesPerLine, QString& error)
{
    if (guard_.Stopped()) {
        error = QStringLiteral("%1: %2").arg(name_, ScanGuard::StoppedReason());
        return false;
    }
    QuietErrors quiet;
    const auto dataset = static_cast<GDALDatasetH>(dataset_);
    const int width = size_.width();
    // The 16-bit formats are the only ones Open gives for 16-bit samples.
    const int sampleBytes =
        format_ == QImage::Format_Grayscale16 || format_ == QImage::Format_RGBX64 || format_ == QImage::Format_RGBA64 ? 2 : 1;
    const GDALDataType type = sampleBytes == 2 ? GDT_UInt16 : GDT_Byte;
    CPLErr result = CE_None;
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.pfnProgress = GoOn;
    extra.pProgressData = &guard_;
    if (format_ == QImage::Format_Grayscale8 || format_ == QImage::Format_Indexed8 || format_ == QImage::Format_Grayscale16) {
        result = GDALDatasetRasterIOEx(dataset, GF_Read, 0, first, width, count, rows, width, count,
                                       type, 1, nullptr, sampleBytes, bytesPerLine, 0, &extra);
    } else if (format_ == QImage::Format_RGB888) {
        // Red, green and blue, a byte each, as the scan holds them.
        result = GDALDatasetRasterIOEx(dataset, GF_Read, 0, first, width, count, rows, width, count,
                                       type, 3, nullptr, 3, bytesPerLine, 1, &extra);
    } else {
        const bool alpha = format_ == QImage::Format_ARGB32 || format_ == QImage::Format_RGBA64;
        const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
        // The band whose sample is at each place of a pixel. A pixel of 64 bits holds red, green,
        // blue and alpha in that order, 16 bits each. One of 32 bits is 0xAARRGGBB in the
        // machine's order: its bytes hold blue, green, red and alpha on a little-endian machine,
        // alpha, red, green and blue on a big-endian one.
        std::array<int, 4> bandAt = sampleBytes == 2 ? std::array{1, 2, 3, 4} : little ? std::array{3, 2, 1, 4} : std::array{4, 1, 2, 3};
        // The place of alpha, set after when the scan has none.
        const int alphaAt = sampleBytes == 2 || little ? 3 : 0;
        // Without alpha, the three samples of colour only.
        const int skip = alpha || alphaAt == 3 ? 0 : 1;
        const int pixelBytes = 4 * sampleBytes;
        result = GDALDatasetRasterIOEx(dataset, GF_Read, 0, first, width, count, rows + skip * sampleBytes, width, count,
                                       type, alpha ? 4 : 3, bandAt.data() + skip,
                                       pixelBytes, bytesPerLine, sampleBytes, &extra);
        if (!alpha && result == CE_None)
            for (int row = 0; row < count; ++row) {
                uchar* opaque = rows + row * bytesPerLine + alphaAt * sampleBytes;
                for (int column = 0; column < width; ++column, opaque += pixelBytes)
                    std::memset(opaque, 0xff, static_cast<std::size_t>(sampleBytes));
            }
    }
    if (result == CE_None)
        return true;
    QString reason = guard_.Stopped() ? ScanGuard::StoppedReason() : quiet.Message();
    // GDAL's refusal of what libjpeg would hold goes on to name environment variables; the limit
    // here is the setting's.
    if (const qsizetype cut = reason.indexOf(QStringLiteral(" You may override")); cut > 0 && reason.contains(QStringLiteral("libjpeg to allocate")))
        reason = reason.left(cut).chopped(1) + QStringLiteral(" (the setting scans/maxMegabytes).");
    error = QStringLiteral("%1: %2").arg(name_, reason.isEmpty() ? ScanGuard::EndOfDataReason() : reason);
    return false;
}

std::optional<ScanGeoreference> ReadScanGeoreference(const QString& path)
{
    PrepareGdal();
    QuietErrors quiet;
    // A world file beside the scan is read by the caller, first: here only the file's own.
    const char* const options[] = {"GEOREF_SOURCES=INTERNAL", nullptr};
    const char* const drivers[] = {"GTiff", nullptr};
    GDALDatasetH dataset = GDALOpenEx(path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, options, nullptr);
    if (!dataset)
        return std::nullopt;
    std::optional<ScanGeoreference> georeference;
    // x = g0 + column g1 + row g2, y = g3 + column g4 + row g5, at a pixel's upper-left corner.
    std::array<double, 6> g{};
    if (GDALGetGeoTransform(dataset, g.data()) == CE_None) {
        // Checked by the caller as a world file's numbers are (the module holds GDAL only).
        georeference = ScanGeoreference{
            WorldFile{g[1], g[4], g[2], g[5], g[0] + 0.5 * (g[1] + g[2]), g[3] + 0.5 * (g[4] + g[5])}, {}, {}};
        if (OGRSpatialReferenceH crs = GDALGetSpatialRef(dataset)) {
            georeference->crsName = CrsName(crs);
            char* wkt = nullptr;
            const char* const wktOptions[] = {"FORMAT=WKT2_2019", nullptr};
            if (OSRExportToWktEx(crs, &wkt, wktOptions) == OGRERR_NONE && wkt)
                georeference->crsWkt = wkt;
            CPLFree(wkt);
        }
    }
    GDALClose(dataset);
    return georeference;
}

}  // namespace sis
