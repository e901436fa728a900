// sorvanta-export FILE... -o OUT: the sheets joined into one river network, written through GDAL.

#include "tools/check/command_options.h"
#include "tools/export/export_run.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("sorvanta-export");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Joins the sheets of dataset files at their matched edge end points into one river network and writes\n"
        "its layers sheets, end_points and segments (with Strahler and Shreve orders) through GDAL.\n"
        "Exit status: 0 written, 2 a file could not be read as a dataset, 3 the output could not be written.");
    parser.addHelpOption();
    const QCommandLineOption output({"o", "output"}, "The output: a GeoPackage (.gpkg, the default), GeoJSON (.geojson) or Shapefile (.shp).",
                                    "OUT");
    const QCommandLineOption format("format", "GPKG, GeoJSON or \"ESRI Shapefile\", whatever OUT's extension.", "format");
    const check::SharedOptions shared(parser);
    parser.addOptions({output, format});
    parser.addPositionalArgument("FILE", "Dataset files (*.dat).", "FILE...");
    parser.process(application);

    exporting::ExportOptions options;
    const bool read = shared.Read(parser, options.check, options.conversion);
    options.output = parser.value(output).toStdString();
    const auto chosen = exporting::FormatFor(options.output, parser.value(format).toStdString());
    std::vector<std::string> files;
    for (const QString& file : parser.positionalArguments())
        files.push_back(file.toStdString());
    if (!read || !chosen || options.output.empty() || files.empty()) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    options.format = *chosen;
    return exporting::Export(files, options, std::cerr);
}
