// sorvanta-export FILE... -o OUT: the sheets joined into one river network, written through GDAL.

#include "tools/check/command_options.h"
#include "tools/export/export_run.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <iostream>

// Gathers the command line into one ExportOptions and hands it to exporting::Export, whose return
// value becomes the exit status. Nothing is read from or written to the datasets here. A command
// line that parses but cannot be used is answered with the help text on standard error and status
// 2.
int main(int argc, char** argv)
{
    // A write beyond the file size limit then fails like one on a full disk, and is told of.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("sorvanta-export");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Checks dataset files as sorvanta-check does, joins their sheets at the matched edge end points into one\n"
        "river network and writes its layers sheets, end_points and segments (with Strahler and Shreve orders and\n"
        "the keys of sheets, segments and networks) through GDAL. The output is written aside and moved into place\n"
        "only when complete.\n"
        "Exit status: 0 written, 1 the checker found errors (nothing written), 2 a file could not be read as a\n"
        "dataset or the output was refused, 3 the output could not be written.");
    parser.addHelpOption();
    const QCommandLineOption output({"o", "output"}, "The output: a GeoPackage (.gpkg, the default), GeoJSON (.geojson) or Shapefile (.shp).",
                                    "OUT");
    const QCommandLineOption format("format", "GPKG, GeoJSON or \"ESRI Shapefile\", whatever OUT's extension.", "format");
    const QCommandLineOption overwrite("overwrite", "Replace an output in the way that is not an earlier export.");
    const QCommandLineOption force("force", "Export despite the checker's errors.");
    const QCommandLineOption nativeCrs("native-crs",
                                       "GeoJSON on the first sheet's datum with its CRS, not RFC 7946's WGS 84.");
    // process() accepts only options the parser already knows, so whatever declares options has to
    // come before it.
    const check::SharedOptions shared(parser);
    parser.addOptions({output, format, overwrite, force, nativeCrs});
    parser.addPositionalArgument("FILE", "Dataset files (*.dat), each optionally FILE@DATUM.", "FILE...");
    // Ends the program itself on --help or an unknown option, so the lines below see only a
    // command line that parsed.
    parser.process(application);

    exporting::ExportOptions options;
    // The result is kept, not acted on at once: it is judged below with the format, the job count
    // and the names, so that they share one answer.
    const bool read = shared.Read(parser, options.check, options.conversion);
    options.output = parser.value(output).toStdString();
    options.overwrite = parser.isSet(overwrite);
    options.force = parser.isSet(force);
    // The option is the exception and the field the rule: without --native-crs, rfc7946 is true.
    options.rfc7946 = !parser.isSet(nativeCrs);
    // Without --format its value is an empty string, and OUT is passed along to choose by.
    const auto chosen = exporting::FormatFor(options.output, parser.value(format).toStdString());
    const std::vector<sheets::SheetFile> files = check::SharedOptions::Files(parser);
    const std::optional<unsigned> jobs = shared.Jobs(parser);
    // This must stay ahead of the two dereferences below, since chosen and jobs may be empty.
    if (!read || !chosen || !jobs || options.output.empty() || files.empty()) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    options.format = *chosen;
    options.jobs = *jobs;
    return exporting::Export(files, options, std::cerr);
}
