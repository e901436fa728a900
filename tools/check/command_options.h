#pragma once
// The options sorvanta-check and sorvanta-export share: --tolerance, --datum, --jobs and the
// files, each of which may carry its own datum ("3-17.dat@tokyo").

#include "crs/crs_names.h"
#include "sheets/sheet_checks.h"
#include "sheets/sheet_file.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>
#include <vector>

namespace check {

class SharedOptions {
public:
    explicit SharedOptions(QCommandLineParser& parser);

    // False when a value is not one the option takes.
    bool Read(const QCommandLineParser& parser, sheets::CheckOptions& check, crs::ConversionSettings& conversion) const;
    // --jobs: how many files to work on at once, 0 for one a usable core; nullopt when not a count.
    std::optional<unsigned> Jobs(const QCommandLineParser& parser) const;
    // The positional arguments as files.
    static std::vector<sheets::SheetFile> Files(const QCommandLineParser& parser);

private:
    QCommandLineOption tolerance_;
    QCommandLineOption datum_;
    QCommandLineOption jobs_;
};

}  // namespace check
