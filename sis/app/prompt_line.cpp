/*
 * Builds the label for prompts, styled and sized before it is returned; the parent widget, when
 * given, owns it.
 */
#include "sis/app/prompt_line.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

namespace sis {
namespace {

constexpr int kPointSize = 14;
constexpr int kPadding = 7;

}  // namespace

QLabel* MakePromptLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("promptLine"));
    QFont font = line->font();
    // Qt tries the families in this order and takes the first one installed.
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Sans JP")});
    font.setPointSize(kPointSize);
    line->setFont(font);
    line->setWordWrap(true);
    // Keeps Qt from guessing at rich text, so a prompt containing tags is shown literally.
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(QStringLiteral("QLabel#promptLine { background: #fff6c8; color: #1a1a1a;"
                                       " border-bottom: 1px solid #c9b25a; padding: %1px %2px; }")
                            .arg(kPadding)
                            .arg(2 * kPadding));
    // One text line, the padding above and below, and the 1px border: a font height of 20 gives 20
    // + 14 + 1 = 35.
    line->setMinimumHeight(QFontMetrics(font).height() + 2 * kPadding + 1);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}

}  // namespace sis
