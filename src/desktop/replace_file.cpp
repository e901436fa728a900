#include "desktop/replace_file.h"

#include <QSaveFile>

namespace desktop {

bool ReplaceFile(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // The flush is checked here: a write that fails in commit()'s own flush (a disk that fills
    // up) would still let it rename the cut-short file over the old one.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // Syncs and renames; the temporary file is removed when either fails.
    return file.commit();
}

}  // namespace desktop
