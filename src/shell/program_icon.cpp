#include "shell/program_icon.h"

#include <QImageReader>

namespace shell {
namespace {

// Named as PNG and not probed: probing loads every image format plugin there is, which costs
// the main window more of its start-up than the decoding itself.
QPixmap ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap ProgramIconPixmap() { return ReadPng(QStringLiteral(":/sorvanta/sorvanta.png")); }

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addPixmap(ReadPng(QStringLiteral(":/sorvanta/sorvanta-32.png")));
    icon.addPixmap(ReadPng(QStringLiteral(":/sorvanta/sorvanta-64.png")));
    return icon;
}

}  // namespace shell
