// sorvanta-check FILE...: the findings of each dataset file and of the sheets' shared edges.

#include "sheets/check_run.h"
#include "tools/check/check_output.h"
#include "tools/check/command_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // A sheet's buffers (up to a few MB at the limits) are taken from and given back to the heap,
    // not mapped and unmapped for every file, which faulted their pages in again each time; what
    // is freed stays with the process until the run ends.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("sorvanta-check");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Checks dataset files of the wizard, each sheet on its own and the sheets' shared edges together.\n"
        "Exit status: 0 clean, 1 findings, 2 a file could not be read as a dataset.");
    parser.addHelpOption();
    const QCommandLineOption json("json", "Write the findings as JSON.");
    const check::SharedOptions shared(parser);
    parser.addOptions({json});
    parser.addPositionalArgument("FILE", "Dataset files (*.dat), each optionally FILE@DATUM.", "FILE...");
    parser.process(application);

    sheets::CheckOptions options;
    crs::ConversionSettings settings;
    const std::vector<sheets::SheetFile> files = check::SharedOptions::Files(parser);
    const std::optional<unsigned> jobCount = shared.Jobs(parser);
    if (!shared.Read(parser, options, settings) || files.empty() || !jobCount) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    sheets::CheckRun run(options, settings);
    run.AddFiles(files, *jobCount);
    const sheets::CheckReport report = run.Finish();
    if (parser.isSet(json)) {
        std::cout << check::FindingsJson(report);
    } else {
        for (const sheets::FileFinding& found : report.findings)
            std::cout << check::FindingLine(found) << '\n';
    }
    return report.status;
}
