/*
 * Turns CR LF and lone CR into LF, pairs first so none doubles.
 */
#include "desktop/display_text.h"

namespace desktop {

QString WithLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace desktop
