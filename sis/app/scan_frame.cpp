/*
 * Looks for the neat line on the pixels of a wholly read scan and carries its four corners through
 * the sheet's image-to-map transform.
 */
#include "sis/app/scan_frame.h"

#include "sis/app/sheet.h"

namespace sis {

Darkness DarknessOf(const QImage& image)
{
    // The image is held by reference, so it must outlive the returned function. Black gives 1,
    // white 0.
    return [&image](int column, int row) { return 1.0 - qGray(image.pixel(column, row)) / 255.0; };
}

std::optional<SheetFrame> FrameOfSheet(const Sheet& sheet)
{
    if (!sheet.Complete())
        return std::nullopt;
    const QImage& image = sheet.Image();
    const auto found = FindFrame(image.width(), image.height(), DarknessOf(image));
    if (!found)
        return std::nullopt;
    SheetFrame frame;
    for (std::size_t k = 0; k < 4; ++k) {
        const QPointF at = sheet.ImageToMap().map(QPointF(found->corners[k].column, found->corners[k].row));
        frame.corners[k] = {at.x(), at.y(), 0};
    }
    return frame;
}

}  // namespace sis
