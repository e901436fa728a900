// sorvanta-catalogue CAT init|add|status|export: a team's sheets in one catalogue, a GeoPackage
// file or a PostGIS database ("PG:..."), joined into one river network as they come in.

#include "tools/catalogue/catalogue_commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>

// Reads the command line, opens the catalogue and hands over to one command, whose return value
// becomes the exit status. A command is matched together with the number of arguments after it, so
// "init" with a file or "add" without one falls through to the usage text.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("sorvanta-catalogue");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A team's sheets in one catalogue: a GeoPackage file, or PostgreSQL with PostGIS for a \"PG:\" connection string.\n"
        "  CAT init [--datum D] [--sheets REGION]   a new catalogue (REGION as IX/1-1..20-10)\n"
        "  CAT add FILE... [--datum D] [--replace] [--scan NAME]\n"
        "  CAT status                               done, with findings, missing, given twice\n"
        "  CAT export OUT [--overwrite] [--native-crs] [--force]   the joined network, as sorvanta-export writes it\n"
        "Exit status: 0 done, 1 a file refused (or, for export, sheets with errors), 2 a file that cannot be read (nothing added), 3 the catalogue or the\n"
        "output could not be read or written.");
    parser.addHelpOption();
    const QCommandLineOption datum("datum", "The datum of the \"19座標系\" zones: jgd2011 (the default), jgd2000 or tokyo.", "D");
    const QCommandLineOption sheets("sheets", "The sheets the team means to do (init).", "REGION");
    const QCommandLineOption replace("replace", "A file for a sheet already in takes its place (add).");
    const QCommandLineOption scan("scan", "The name of the scan the files were digitised from (add).", "NAME");
    const QCommandLineOption overwrite("overwrite", "Replace an output in the way that is not an earlier export (export).");
    const QCommandLineOption nativeCrs("native-crs", "GeoJSON on the catalogue's datum, not in WGS 84 by RFC 7946 (export).");
    const QCommandLineOption force("force", "Export despite sheets with errors (export).");
    // All options are registered for all commands. One that belongs to another command is
    // therefore accepted and has no effect, as --replace with status.
    parser.addOptions({datum, sheets, replace, scan, overwrite, nativeCrs, force});
    parser.addPositionalArgument("CAT", "The catalogue: a file (.gpkg) or PG:CONNECTION.");
    parser.addPositionalArgument("COMMAND", "init, add, status or export.");
    // Ends the process itself for --help and for an unknown option, so the code below sees only
    // options that parsed.
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    // Prints the help to stderr, which keeps stdout for the commands' own output, and gives the
    // status to return.
    const auto usage = [&] {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    };
    if (arguments.size() < 2)
        return usage();
    const std::string command = arguments[1].toStdString();
    std::vector<std::string> rest;
    // Arguments 0 and 1 are the catalogue and the command: "CAT add a.dat b.dat" leaves a.dat and
    // b.dat here.
    for (qsizetype i = 2; i < arguments.size(); ++i)
        rest.push_back(arguments[i].toStdString());
    // Comes before the command is matched, so an unknown command also passes through here before
    // it reaches the usage text.
    auto store = catalogue::OpenStore(arguments[0].toStdString());

    if (command == "init" && rest.empty()) {
        catalogue::Settings settings;
        // Without --datum the default held by Settings stands.
        settings.datum = parser.isSet(datum) ? parser.value(datum).toStdString() : settings.datum;
        // An empty text when --sheets is not given.
        settings.region = parser.value(sheets).toStdString();
        return catalogue::Init(*store, settings, std::cout, std::cerr);
    }
    if (command == "add" && !rest.empty()) {
        catalogue::AddOptions options;
        // Unlike init, this passes on an empty text when --datum is absent, so Add can tell a
        // datum that was given from one that was not.
        options.datum = parser.value(datum).toStdString();
        options.replace = parser.isSet(replace);
        options.scan = parser.value(scan).toStdString();
        // Called once the command line's values are in the options and before Add receives them.
        catalogue::StampAdder(options);
        return catalogue::Add(*store, rest, options, std::cout, std::cerr);
    }
    if (command == "status" && rest.empty())
        return catalogue::Status(*store, std::cout, std::cerr);
    // The third value is the negated flag: --native-crs turns off what is otherwise on. The values
    // are matched by position, so their order must follow that of the options' fields.
    if (command == "export" && rest.size() == 1)
        return catalogue::Export(*store, {rest[0], parser.isSet(overwrite), !parser.isSet(nativeCrs), parser.isSet(force)}, std::cout, std::cerr);
    return usage();
}
