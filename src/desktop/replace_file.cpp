#include "desktop/replace_file.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace desktop {
namespace {

// A link another user made (in a shared sticky folder, say) would lead the save somewhere of
// their choosing; the user's own links lead where the user meant.
bool IsAnotherUsersLink(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode) &&
           status.st_uid != ::geteuid();
#else
    Q_UNUSED(path);
    return false;
#endif
}

}  // namespace

bool ReplaceFile(const QString& path, std::string_view bytes)
{
    if (IsAnotherUsersLink(path))
        return false;
    // QSaveFile follows the user's own link to its target and gives the new file the old one's
    // permission bits.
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
