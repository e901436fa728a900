#include "desktop/replace_file.h"

#include <QSaveFile>

namespace desktop {

bool ReplaceFile(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    // Flushes, syncs and renames; the temporary file is removed when any of it fails.
    return file.commit();
}

}  // namespace desktop
