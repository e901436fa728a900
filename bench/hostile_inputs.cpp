// What sis holds and how long it takes against each hostile input: scans whose header claims
// gigapixels over a few hundred bytes, a world file of a gigabyte or of 1e308, a FIFO in place of
// its settings, a peer holding more connections than it has descriptors. Each is run against the
// map window (offscreen) as a process of its own, and its peak memory and time are set beside
// those of the same window opening a small sound scan (for the link rows: the link's own start
// and a conversion with no peer about). $SIS_BENCH_PROGRAM names another build of sis to measure.
//   hostile_inputs [SECONDS]   how long one input may run before it counts as never ending (60)

#include "support/child_process.h"
#include "support/process_status.h"
#include "support/scan_bytes.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::ChildProcess;

// Past this the input is ended, so that the machine stays usable: it counts as "held all it
// could".
constexpr long kMemoryCapKiB = 6L * 1024 * 1024;
constexpr const char* kWorld = "1\n0\n0\n-1\n0.5\n-0.5\n";

struct Outcome {
    std::string what;  // the message, or why there was none
    double seconds = 0;
    double cpuSeconds = 0;  // the processor time sis took
    long peakKiB = 0;
};

long PeakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return 0;
}

// Gone, or a zombie its parent has not waited for yet.
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'Z';
}

std::string Program()
{
    const char* other = std::getenv("SIS_BENCH_PROGRAM");
    return other && *other ? other : SIS_PATH;
}

// A fresh home for one run: its own link directory and settings folder.
fs::path FreshHome(const std::string& name)
{
    const fs::path home = fs::temp_directory_path() / ("hostile-inputs-" + std::to_string(::getpid())) / name;
    fs::remove_all(home);
    fs::create_directories(home / "link");
    fs::permissions(home / "link", fs::perms::owner_all);
    fs::create_directories(home / "config" / "Sorvanta");
    ::setenv("SORVANTA_WINMSG_DIR", (home / "link").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    return home;
}

QByteArray Rows(int count, int bytes) { return QByteArray(QByteArray(1, 0) + QByteArray(bytes, '\x80')).repeated(count); }

void Write(const fs::path& path, const QByteArray& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// Runs the window until `done` says so, the time is up or its memory passes the cap.
template <typename Done>
Outcome Run(const std::vector<std::string>& arguments, double limitSeconds, Done done,
            const std::vector<std::string>& wrapper = {})
{
    std::vector<std::string> args = arguments;
    std::string program = Program();
    if (!wrapper.empty()) {
        args.insert(args.begin(), program);
        args.insert(args.begin(), wrapper.begin() + 1, wrapper.end());
        program = wrapper.front();
    }
    const auto start = Clock::now();
    ChildProcess sis(program, args);
    Outcome outcome;
    for (;;) {
        sis.WaitForErrors("\x01", std::chrono::milliseconds(20));
        outcome.peakKiB = std::max(outcome.peakKiB, PeakKiB(sis.Pid()));
        if (!Ended(sis.Pid()))
            outcome.cpuSeconds = std::max(outcome.cpuSeconds, testing_support::CpuSeconds(sis.Pid()));
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (done(sis, outcome))
            break;
        if (outcome.peakKiB > kMemoryCapKiB) {
            outcome.what = "ended at the 6 GB cap";
            break;
        }
        if (outcome.seconds > limitSeconds) {
            outcome.what = "nothing within " + std::to_string(static_cast<int>(limitSeconds)) + " s";
            break;
        }
        if (Ended(sis.Pid())) {
            outcome.what = "it ended";
            break;
        }
    }
    sis.Kill();
    return outcome;
}

// The line sis writes when a sheet cannot be opened, cut for printing.
bool SheetMessage(ChildProcess& sis, Outcome& outcome)
{
    const std::string& errors = sis.Errors();
    const std::size_t at = errors.find("sis: scan.");
    if (at == std::string::npos || errors.find('\n', at) == std::string::npos)
        return false;
    const std::string line = errors.substr(at, errors.find('\n', at) - at);
    outcome.what = line.size() > 150 ? line.substr(0, 150) + "... (" + std::to_string(line.size()) + " bytes)" : line;
    return true;
}

bool Linked()
{
    ChildProcess probe(GISLINK_SEND_PATH, {"--probe"});
    return probe.Wait() == 0;
}

void Print(const char* name, const Outcome& outcome, const Outcome& anchor)
{
    std::printf("%-34s %s\n%36s%.2f s / %.2f s = %.1f (processor %.2f s); peak %.0f MB / %.0f MB = %.2f\n", name,
                outcome.what.c_str(), "", outcome.seconds, anchor.seconds, outcome.seconds / anchor.seconds,
                outcome.cpuSeconds, outcome.peakKiB / 1024.0,
                anchor.peakKiB / 1024.0, static_cast<double>(outcome.peakKiB) / static_cast<double>(anchor.peakKiB));
    std::fflush(stdout);
}

struct ScanRow {
    const char* name;
    const char* file;
    QByteArray bytes;
    std::string world = kWorld;
    qint64 worldBytes = 0;  // past 0: the world file is this many NULs
};

}  // namespace

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? std::atof(argv[1]) : 60;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::printf("sis: %s\n", Program().c_str());

    // The anchor of the scan rows: the window opening a small sound scan.
    const fs::path anchorHome = FreshHome("anchor");
    Write(anchorHome / "scan.png", scan_bytes::Png({.width = 64, .height = 64}, Rows(64, 64)));
    std::ofstream(anchorHome / "scan.pgw") << kWorld;
    const Outcome anchor = Run({"--no-auto-open", (anchorHome / "scan.png").string()}, limit, [](ChildProcess& sis, Outcome& o) {
        o.what = "shown";
        return sis.Errors().find("serving the link window") != std::string::npos && Linked();
    });
    Print("a sound 64 x 64 scan (the anchor)", anchor, anchor);

    const std::vector<ScanRow> rows = {
        {"progressive JPEG 65500 x 65500", "scan.jpg", scan_bytes::ProgressiveJpegHead(65500, 65500)},
        {"colour PNG 100000 x 100000, 10 rows", "scan.png", scan_bytes::Png({.width = 100'000, .height = 100'000, .colour = 2}, Rows(10, 300'000))},
        {"world file of 1 GB of NULs", "scan.png", scan_bytes::Png({.width = 64, .height = 64}, Rows(64, 64)), "", qint64{1} << 30},
        {"world file of 1e308", "scan.png", scan_bytes::Png({.width = 64, .height = 64}, Rows(64, 64)), "1e308\n0\n0\n-1e308\n0.5\n-0.5\n"},
    };
    for (const ScanRow& row : rows) {
        const fs::path home = FreshHome("scan");
        const fs::path scan = home / row.file;
        Write(scan, row.bytes);
        const std::string suffix = scan.extension().string();
        const fs::path world = home / ("scan." + std::string{suffix[1], suffix.back(), 'w'});
        if (row.worldBytes > 0)
            fs::resize_file((std::ofstream(world), world), static_cast<std::uintmax_t>(row.worldBytes));
        else
            std::ofstream(world) << row.world;
        Print(row.name, Run({"--no-auto-open", scan.string()}, limit, SheetMessage), anchor);
        fs::remove_all(home);
    }

    // The settings: a FIFO where sis.conf should be, against the link's start beside no settings.
    FreshHome("settings");
    const Outcome linkAnchor = Run({"--no-auto-open"}, limit, [](ChildProcess&, Outcome& o) {
        o.what = "the link is up";
        return Linked();
    });
    Print("no settings (the anchor)", linkAnchor, linkAnchor);
    const fs::path home = FreshHome("fifo");
    ::mkfifo((home / "config" / "Sorvanta" / "sis.conf").c_str(), 0600);
    Print("sis.conf a FIFO", Run({"--no-auto-open"}, limit, [](ChildProcess&, Outcome& o) {
        o.what = "the link is up";
        return Linked();
    }), linkAnchor);

    // 128 descriptors: a conversion while a peer holds 200 connections, against one with no peer.
    const std::vector<std::string> conversion = {"GISGETLATLONHGTFROMAXES$", "-d", "0", "-d", "0", "-d", "-99", "-s", "19座標系 A"};
    const auto converting = [&](bool peer) {
        return [&, peer](ChildProcess&, Outcome& o) {
            if (!Linked())
                return false;
            std::unique_ptr<ChildProcess> holder;
            if (peer) {
                holder = std::make_unique<ChildProcess>(HOSTILE_PEER_PATH, std::vector<std::string>{"hold", "200"});
                holder->WaitForOutput("ready", std::chrono::seconds(20));
            }
            const auto start = Clock::now();
            ChildProcess client(GISLINK_SEND_PATH, conversion);
            const int status = client.Wait(std::chrono::milliseconds(static_cast<long>(limit * 1000)));
            o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            o.what = status == 0 ? "conversion answered" : "no answer within " + std::to_string(static_cast<int>(limit)) + " s";
            return true;
        };
    };
    FreshHome("descriptors");
    const std::vector<std::string> limited = {"/usr/bin/prlimit", "--nofile=128"};
    const Outcome alone = Run({"--no-auto-open"}, limit, converting(false), limited);
    Print("a conversion, no peer (the anchor)", alone, alone);
    FreshHome("descriptors-held");
    Print("a conversion, 200 held of 128", Run({"--no-auto-open"}, limit, converting(true), limited), alone);
    fs::remove_all(fs::temp_directory_path() / ("hostile-inputs-" + std::to_string(::getpid())));
    return 0;
}
