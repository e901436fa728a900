/*
 * Stamps an add with the effective user's account name, or the bare user number without an account
 * entry, and the current UTC time.
 */
#include "tools/catalogue/catalogue_commands.h"

#include <QDateTime>

#include <pwd.h>
#include <unistd.h>

namespace catalogue {

void StampAdder(AddOptions& options)
{
    if (const passwd* entry = ::getpwuid(::geteuid()))
        options.addedBy = entry->pw_name;
    else
        options.addedBy = std::to_string(::geteuid());
    options.addedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

}  // namespace catalogue
