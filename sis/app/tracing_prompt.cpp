/*
 * Builds the prompt line: the given text alone, or, while tracing is on, tagged in front and,
 * after a short run, with a hint behind.
 */
#include "sis/app/tracing_prompt.h"

namespace sis {

QString PromptLineText(std::string_view promptUtf8, const TracingState& tracing)
{
    QString text = QString::fromUtf8(promptUtf8.data(), static_cast<qsizetype>(promptUtf8.size()));
    if (!tracing.on)
        return text;
    text = QStringLiteral("[Tracing] ") + text;
    if (tracing.shortOfMark)
        text += QStringLiteral("  — the run stopped short of the end point: Esc finishes the segment there");
    return text;
}

}  // namespace sis
