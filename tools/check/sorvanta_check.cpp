// sorvanta-check FILE...: the findings of each dataset file and of the sheets' shared edges.

#include "check_output.h"
#include "check_run.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("sorvanta-check");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Checks dataset files of the wizard, each sheet on its own and the sheets' shared edges together.\n"
        "Exit status: 0 clean, 1 findings, 2 a file could not be read as a dataset.");
    parser.addHelpOption();
    const QCommandLineOption json("json", "Write the findings as JSON.");
    const QCommandLineOption tolerance("tolerance", "How far apart, in metres, positions that should be one may lie (default 5).",
                                       "metres", "5");
    const QCommandLineOption datum("japan-datum", "The datum of the \"19座標系\" zones: jgd2011 (default), jgd2000 or tokyo.",
                                   "datum", "jgd2011");
    parser.addOptions({json, tolerance, datum});
    parser.addPositionalArgument("FILE", "Dataset files (*.dat).", "FILE...");
    parser.process(application);

    bool number = false;
    check::CheckOptions options;
    options.toleranceMetres = parser.value(tolerance).toDouble(&number);
    sis::ConversionSettings settings;
    const QString datumName = parser.value(datum).toLower();
    if (datumName == "jgd2000")
        settings.japanDatum = sis::JapanDatum::Jgd2000;
    else if (datumName == "tokyo")
        settings.japanDatum = sis::JapanDatum::Tokyo;
    const QStringList files = parser.positionalArguments();
    if (!number || !(options.toleranceMetres >= 0) || (datumName != "jgd2011" && datumName != "jgd2000" && datumName != "tokyo") ||
        files.isEmpty()) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    check::CheckRun run(options, settings);
    for (const QString& file : files)
        run.AddFile(file.toStdString());
    const check::CheckReport report = run.Finish();
    if (parser.isSet(json)) {
        std::cout << check::FindingsJson(report);
    } else {
        for (const check::FileFinding& found : report.findings)
            std::cout << check::FindingLine(found) << '\n';
    }
    return report.status;
}
