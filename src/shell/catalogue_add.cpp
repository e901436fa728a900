#include "shell/catalogue_add.h"

#include "desktop/desktop.h"

namespace shell {
namespace {

// The catalogue's own words can run long; the box shows their start.
constexpr qsizetype kMaxReasonChars = 400;

QString CatalogueErrorText(QString reason)
{
    reason = reason.trimmed();
    if (reason.size() > kMaxReasonChars)
        reason = reason.left(kMaxReasonChars) + QStringLiteral("…");
    // The box separates its lines by single carriage returns.
    reason.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return QStringLiteral("ファイルは保存しましたが，カタログに追加できませんでした．\r") + reason;
}

}  // namespace

void AddSavedSheet(desktop::Desktop& desktop, QWidget* owner, const CatalogueAdd& add, const QString& savedFile)
{
    if (!add)
        return;
    if (const std::optional<QString> reason = add(savedFile))
        desktop.ShowMessageBox(owner, {CatalogueErrorText(*reason), QStringLiteral("カタログへの追加"),
                                       desktop::BoxIcon::Exclamation});
}

}  // namespace shell
