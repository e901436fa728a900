#pragma once
// The options sorvanta-check and sorvanta-export share: --tolerance, --datum and the files, each
// of which may carry its own datum ("3-17.dat@tokyo").

#include "crs/crs_names.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_file.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <vector>

namespace check {

class SharedOptions {
public:
    explicit SharedOptions(QCommandLineParser& parser);

    // False when a value is not one the option takes.
    bool Read(const QCommandLineParser& parser, sheets::CheckOptions& check, crs::ConversionSettings& conversion) const;
    // The positional arguments as files.
    static std::vector<sheets::SheetFile> Files(const QCommandLineParser& parser);

private:
    QCommandLineOption tolerance_;
    QCommandLineOption datum_;
};

}  // namespace check
