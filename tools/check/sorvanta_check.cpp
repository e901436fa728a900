// sorvanta-check FILE...: the findings of each dataset file and of the sheets' shared edges.

#include "sheets/check_run.h"
#include "tools/check/check_output.h"
#include "tools/check/command_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
    const check::SharedOptions shared(parser);
    parser.addOption(json);
    parser.addPositionalArgument("FILE", "Dataset files (*.dat), each optionally FILE@DATUM.", "FILE...");
    parser.process(application);

    sheets::CheckOptions options;
    crs::ConversionSettings settings;
    const std::vector<sheets::SheetFile> files = check::SharedOptions::Files(parser);
    if (!shared.Read(parser, options, settings) || files.empty()) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    sheets::CheckRun run(options, settings);
    for (const sheets::SheetFile& file : files)
        run.AddFile(file.path, file.datum);
    const sheets::CheckReport report = run.Finish();
    if (parser.isSet(json)) {
        std::cout << check::FindingsJson(report);
    } else {
        for (const sheets::FileFinding& found : report.findings)
            std::cout << check::FindingLine(found) << '\n';
    }
    return report.status;
}
