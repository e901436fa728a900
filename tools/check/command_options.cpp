/*
 * Declares the shared options once and turns their texts into checked values. The constructor
 * registers them with the parser, so it must run before the command line is processed; the reading
 * methods come after.
 */
#include "tools/check/command_options.h"

#include <QStringList>

namespace check {

SharedOptions::SharedOptions(QCommandLineParser& parser)
    : tolerance_("tolerance", "How far apart, in metres, positions that should be one may lie (default 5).", "metres", "5"),
      datum_({"datum", "japan-datum"},
             "The datum of the \"19座標系\" zones: jgd2011 (default), jgd2000 or tokyo; FILE@DATUM says it for one file.",
             "datum", "jgd2011"),
      jobs_("jobs", "How many files to read and check (exporting: and make the features of) at once (default: one a usable core).",
            "count", "0")
{
    parser.addOptions({tolerance_, datum_, jobs_});
}

std::optional<unsigned> SharedOptions::Jobs(const QCommandLineParser& parser) const
{
    bool number = false;
    const uint jobs = parser.value(jobs_).toUInt(&number);
    // Text that is not a whole number, or is negative, gives nullopt, while 0 is a valid count.
    return number ? std::optional<unsigned>(jobs) : std::nullopt;
}

bool SharedOptions::Read(const QCommandLineParser& parser, sheets::CheckOptions& check, crs::ConversionSettings& conversion) const
{
    bool number = false;
    check.toleranceMetres = parser.value(tolerance_).toDouble(&number);
    const auto datum = sheets::JapanDatumNamed(parser.value(datum_).toStdString());
    // An unknown datum leaves conversion unchanged, though the tolerance has already been written
    // to check.
    if (!datum)
        return false;
    conversion.japanDatum = *datum;
    // A tolerance of 0 is accepted; "-1", "five" and "nan" are not.
    return number && check.toleranceMetres >= 0;
}

std::vector<sheets::SheetFile> SharedOptions::Files(const QCommandLineParser& parser)
{
    std::vector<sheets::SheetFile> files;
    for (const QString& argument : parser.positionalArguments())
        files.push_back(sheets::SheetFileArgument(argument.toStdString()));
    return files;
}

}  // namespace check
