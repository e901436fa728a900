#pragma once
// The options sorvanta-check and sorvanta-export share: --tolerance and --japan-datum.

#include "crs/crs_names.h"
#include "sheets/sheet_checks.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace check {

class SharedOptions {
public:
    explicit SharedOptions(QCommandLineParser& parser);

    // False when a value is not one the option takes.
    bool Read(const QCommandLineParser& parser, sheets::CheckOptions& check, crs::ConversionSettings& conversion) const;

private:
    QCommandLineOption tolerance_;
    QCommandLineOption datum_;
};

}  // namespace check
