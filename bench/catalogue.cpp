// A team's catalogue at national scale: N generated neighbouring sheets added with one
// `sorvanta-catalogue add` into a GeoPackage and into PostGIS (a private server), then its
// status and its export, each against reading the same files with the dataset reader on one
// core (goal: at most 3 times that, linear in N: the same time per sheet at every N). "cores"
// is the command's CPU time over its wall time: the files are read and checked on all cores.
// Then 8 writers at once into PostGIS, each adding an eighth of the sheets, against one writer
// adding them all (every sheet must land); goal: no more time a row written than one writer's
// (the server's count of rows each wrote), so that no writer waits for more than the rows
// that must be written one after another. The sheets are written to a temporary folder before
// any clock runs.
//
//   build/default/bench/catalogue [SIZES [POINTS]]   SIZES default "10,100" (the national set is
//   "10,100,1000,4400"); POINTS the point table of each sheet, default 2040 (255 end points,
//   255 segments of 8 points). SORVANTA_BENCH_KEEP=1 keeps the last size's sheets (to profile).

#include "sheet_counts.h"
#include "sheets/dataset_files.h"

#include "support/dataset_samples.h"
#include "support/private_postgres.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

double ChildCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timed {
    double seconds = 0, cores = 0;
    bool ok = false;
};

using Command = std::vector<std::string>;

// Started with its arguments as they are (no shell: a national set's paths outgrow one shell
// word), its output to `output`.
pid_t Start(const Command& command, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Exited(pid_t pid)
{
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The commands run at once: their wall time and the CPU time of all of them over it.
Timed Time(const std::vector<Command>& commands, const std::string& output = "/dev/null")
{
    const double cpu = ChildCpuSeconds();
    const auto start = SheetClock::now();
    std::vector<pid_t> pids;
    for (const Command& command : commands)
        pids.push_back(Start(command, output));
    Timed timed;
    timed.ok = true;
    for (pid_t pid : pids)
        timed.ok = Exited(pid) && timed.ok;
    timed.seconds = SecondsSince(start);
    timed.cores = (ChildCpuSeconds() - cpu) / timed.seconds;
    return timed;
}

// The rows the catalogue's own tables were written (inserted, updated, deleted) in the database, as
// the server counts them; -1 when psql cannot tell.
long long RowsWritten(const std::string& connection, const std::filesystem::path& folder)
{
    const std::string answer = (folder / "rows.txt").string();
    const Timed asked =
        Time({{"/usr/bin/psql", "-At", "-d", connection, "-c",
               "SELECT sum(n_tup_ins + n_tup_upd + n_tup_del) FROM pg_stat_user_tables WHERE relname IN "
               "('catalogue', 'sheets', 'end_points', 'segments', 'refusals')"}},
             answer);
    std::ifstream in(answer);
    long long rows = -1;
    if (!asked.ok || !(in >> rows))
        return -1;
    return rows;
}

Command With(Command command, const std::vector<std::string>& more)
{
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = argc > 1 ? SheetCounts(argc, argv) : std::vector<int>{10, 100};
    const int points = argc > 2 ? std::stoi(argv[2]) : 255 + 255 * 8;
    const std::string program = SORVANTA_CATALOGUE_PATH;
    const auto folder = std::filesystem::temp_directory_path() / ("catalogue-bench-" + std::to_string(::getpid()));
    testing_support::PrivatePostgres server;
    if (!server.Running())
        std::fprintf(stderr, "no PostgreSQL server: %s\n", server.Error().c_str());

    std::printf("goal: add, status and export at most 3.00 x reading the files, the same ms/sheet at every size\n");
    // Every step is a process that loads GDAL: its start alone, for the smallest sizes' floor.
    Time({{"/usr/bin/ogrinfo", "--version"}});
    const Timed gdalStart = Time({{"/usr/bin/ogrinfo", "--version"}});
    std::printf("a program loading GDAL starts in %.3f s (ogrinfo --version)%s\n", gdalStart.seconds, gdalStart.ok ? "" : "  FAILED");
    std::printf("%6s %-8s %-7s %9s %9s %7s %8s %6s\n", "sheets", "store", "step", "read s", "step s", "ratio", "ms/sheet", "cores");
    int database = 0;
    for (int count : sizes) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            files.push_back((folder / ("sheet" + std::to_string(i) + ".dat")).string());
            std::ofstream(files.back(), std::ios::binary) << testing_support::GeneratedSheetBytes(i % columns, i / columns, points);
        }
        auto start = SheetClock::now();
        for (const std::string& file : files)
            if (!sheets::ReadDatasetFile(file).sheet)
                std::fprintf(stderr, "%s does not read\n", file.c_str());
        const double read = SecondsSince(start);

        std::vector<std::pair<std::string, std::string>> stores{{"gpkg", (folder / "team.gpkg").string()}};
        if (server.Running())
            stores.emplace_back("postgis", "PG:" + server.NewDatabase("bench" + std::to_string(++database)));
        for (const auto& [store, cat] : stores) {
            const Command run{program, cat};
            if (!Time({With(run, {"init"})}).ok)
                std::fprintf(stderr, "init %s failed\n", store.c_str());
            const std::vector<std::pair<const char*, Command>> steps{{"add", With(With(run, {"add"}), files)},
                                                                     {"status", With(run, {"status"})},
                                                                     {"export", With(run, {"export", (folder / "out.gpkg").string()})}};
            for (const auto& [step, command] : steps) {
                std::filesystem::remove(folder / "out.gpkg");
                const Timed timed = Time({command});
                std::printf("%6d %-8s %-7s %9.3f %9.3f %7.2f %8.2f %6.1f%s\n", count, store.c_str(), step, read, timed.seconds,
                            timed.seconds / read, timed.seconds * 1000 / count, timed.cores, timed.ok ? "" : "  FAILED");
                std::fflush(stdout);
            }
        }

        // Eight writers at once into PostGIS against one writer.
        if (server.Running() && count >= 8) {
            const std::string eightDatabase = server.NewDatabase("bench" + std::to_string(++database));
            const Command eightCat{program, "PG:" + eightDatabase};
            Time({With(eightCat, {"init"})});
            std::vector<Command> writers(8, With(eightCat, {"add"}));
            for (int i = 0; i < count; ++i)
                writers[static_cast<std::size_t>(i % 8)].push_back(files[static_cast<std::size_t>(i)]);
            const Timed eight = Time(writers);
            const std::string oneDatabase = server.NewDatabase("bench" + std::to_string(++database));
            const Command oneCat{program, "PG:" + oneDatabase};
            Time({With(oneCat, {"init"})});
            const Timed single = Time({With(With(oneCat, {"add"}), files)});
            // Every sheet landed: the status's summary counts them.
            const std::string summary = (folder / "status.txt").string();
            Time({With(eightCat, {"status"})}, summary);
            std::ifstream in(summary);
            std::string last;
            for (std::string line; std::getline(in, line);)
                last = line;
            // The goal: no longer a row than one writer takes. Later adds must also rewrite the
            // orders of what earlier ones wrote downstream (here every sheet drains through all
            // those east and south of it), so the 8 write more rows than one writer.
            const long long rows8 = RowsWritten(eightDatabase, folder), rows1 = RowsWritten(oneDatabase, folder);
            const double goal = rows1 > 0 ? static_cast<double>(rows8) / static_cast<double>(rows1) : 1.0;
            std::printf("%6d postgis 8 writers at once %.3f s (%.1f cores), one writer %.3f s: %.2f x (goal <= %.2f, the rows "
                        "written: %lld against %lld); %s%s\n",
                        count, eight.seconds, eight.cores, single.seconds, eight.seconds / single.seconds, goal, rows8, rows1,
                        last.c_str(), eight.ok ? "" : "  FAILED");
            std::fflush(stdout);
        }
    }
    // Kept for profiling one command over the last size's sheets.
    if (std::getenv("SORVANTA_BENCH_KEEP"))
        std::fprintf(stderr, "sheets kept in %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    return 0;
}
