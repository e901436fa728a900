/*
 * Formats findings as single text lines or as one JSON document. Both forms take the severity word
 * from SeverityName, so they agree on it; the text form leaves out an unknown place, while the
 * JSON form keeps it as zeros.
 */
#include "tools/check/check_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace check {
namespace {

const char* SeverityName(dataset::Severity severity)
{
    return severity == dataset::Severity::Error ? "error" : "warning";
}

}  // namespace

std::string FindingLine(const sheets::FileFinding& found)
{
    const dataset::Finding& finding = found.finding;
    std::string line = found.file + ":";
    if (finding.line > 0) {
        line += std::to_string(finding.line) + ":";
        if (finding.column > 0)
            line += std::to_string(finding.column) + ":";
    }
    return line + " " + SeverityName(finding.severity) + ": " + finding.message;
}

std::string FindingsJson(const sheets::CheckReport& report)
{
    QJsonArray findings;
    for (const sheets::FileFinding& found : report.findings)
        findings.append(QJsonObject{{"file", QString::fromStdString(found.file)},
                                    {"line", found.finding.line},
                                    {"column", found.finding.column},
                                    {"severity", SeverityName(found.finding.severity)},
                                    {"message", QString::fromStdString(found.finding.message)}});
    const QJsonObject root{{"status", report.status}, {"findings", findings}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace check
