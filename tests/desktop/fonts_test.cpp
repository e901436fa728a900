#include "desktop/fonts.h"

#include "support/qt_windows.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// The dataset lines are fixed-width in code page 932 bytes: a half-width character takes one
// column, a full-width one two. The lists' font must keep to that.
TEST(Fonts, TheListFontGivesEveryByteOneColumn)
{
    testing_support::EnsureQtApplication();
    const QFontMetricsF metrics(desktop::Font(desktop::kGothic, 9.75));
    const double column = metrics.horizontalAdvance(QStringLiteral("0"));
    const struct {
        const char* name;
        QString text;
        double columns;
    } rows[] = {
        {"digits and signs", QStringLiteral(" -135.50000000"), 14},
        {"letters", QStringLiteral("UTM  7"), 6},
        {"half-width katakana", QStringLiteral("横ﾒﾙｶﾄﾙ"), 7},
        {"full-width", QStringLiteral("19座標系 A"), 10},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(metrics.horizontalAdvance(row.text), row.columns * column, 0.01) << row.name;
}

TEST(Fonts, TheProportionalGothicIsProportional)
{
    testing_support::EnsureQtApplication();
    const QFont font = desktop::Font(desktop::kProportionalGothic, 11.25);
    // Asked for by the name of an installed substitute, so that no fallback is searched for...
    EXPECT_TRUE(QFont::substitutes(desktop::kProportionalGothic).contains(font.family())) << font.family().toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << font.family().toStdString();
    // ...and that family is the one drawn with: by the name asked for (the substitutes are kept
    // lower-case), or by its localized name, which Windows reports and which resolves to it.
    const QString got = QFontInfo(font).family();
    EXPECT_TRUE(got.compare(font.family(), Qt::CaseInsensitive) == 0 ||
                QFontInfo(QFont(got)).family() == QFontInfo(QFont(font.family())).family())
        << got.toStdString() << " for " << font.family().toStdString();
    const QFontMetricsF metrics(font);
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
}

}  // namespace
