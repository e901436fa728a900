#pragma once
// The sample sheet of samples/ and the JSON of its true geometry.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QString>

namespace sis_test {

inline QString SamplePath(const char* name) { return QStringLiteral(SAMPLES_DIR "/") + QString::fromLatin1(name); }

// Empty when the file cannot be read; the tests then fail on what they look for.
inline QJsonObject SampleTruth()
{
    QFile file(SamplePath("sample-sheet.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The x and y of a corner or an end point.
inline QPointF MapPosition(const QJsonValue& v) { return {v[QStringLiteral("x")].toDouble(), v[QStringLiteral("y")].toDouble()}; }

}  // namespace sis_test
