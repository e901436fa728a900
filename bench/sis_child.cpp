/*
 * Runs a `sis` process for a benchmark and ends it again. The constructor puts a fresh socket
 * directory into this process's environment, so that child and benchmark meet there, and spawns
 * the program with a pipe as its input. Link then retries until the GIS answers. WaitForLog
 * gathers the log pipe into one growing text and searches it by offset. When starting fails, pid_
 * stays 0 and Link returns false.
 */
#include "sis_child.h"

#include "launch.h"

#include "gislink/link.h"
#include "winmsg/private_dir.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>


SisChild::SisChild(Options options)
{
    char dir[] = "/tmp/sis-bench-XXXXXX";
    if (!::mkdtemp(dir))
        return;
    dir_ = dir;
    ::setenv(winmsg::kDirectoryVariable, dir, 1);

    int pipeFds[2];
    int logFds[2] = {-1, -1};
    // Close-on-exec keeps these ends out of the child; the copies made by dup2 as its standard
    // input and error do not carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0 || (options.readLog && ::pipe2(logFds, O_CLOEXEC) != 0))
        return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    if (options.readLog)
        ::posix_spawn_file_actions_adddup2(&actions, logFds[1], STDERR_FILENO);
    const char* other = std::getenv("SIS_BENCH_PROGRAM");
    std::string program = other && *other ? other : SIS_PATH;
    char* path = program.data();
    char headless[] = "--headless";
    char noOpen[] = "--no-auto-open";
    char log[] = "--log";
    std::vector<char*> args{path};
    if (options.windowed) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        args.push_back(headless);
    }
    for (std::string& argument : options.extra)
        args.push_back(argument.data());
    if (!options.autoOpen)
        args.push_back(noOpen);
    if (!options.readLog) {
        args.push_back(log);
        args.push_back(options.logFile.data());
    }
    args.push_back(nullptr);
    // Built after the setenv calls so the child gets their values; env only points into these
    // strings, which must live until the spawn.
    std::vector<std::string> environment = Environment(options.environment);
    std::vector<char*> env;
    for (std::string& entry : environment)
        env.push_back(entry.data());
    env.push_back(nullptr);
    if (::posix_spawn(&pid_, path, &actions, nullptr, args.data(), env.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", path);
        // A failed spawn leaves the id unspecified; 0 makes Started false and keeps the destructor
        // from signalling.
        pid_ = 0;
    }
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    input_ = pipeFds[1];
    // While this process held the write end too, reading the log would not see its end when the
    // GIS exits.
    if (options.readLog) {
        ::close(logFds[1]);
        log_ = logFds[0];
    }

    endpoint_ = std::make_unique<winmsg::Endpoint>();
    platform_ = std::make_unique<winmsg::SocketLinkPlatform>(*endpoint_);
}

SisChild::~SisChild()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {input_, log_})
        if (fd >= 0)
            ::close(fd);
    // The link goes before the platform it uses, and the platform before its endpoint.
    link_.reset();
    platform_.reset();
    endpoint_.reset();
    if (!dir_.empty())
        std::filesystem::remove_all(dir_);
}

bool SisChild::Link(gislink::LinkPlatform* platform)
{
    if (!Started())
        return false;
    link_ = std::make_unique<gislink::Link>(platform ? *platform : *platform_);
    own_ = platform_->CreateOwnWindow("Bench", "bench", [](const winmsg::Message&, winmsg::Delivery&) { return 0; });
    // The GIS needs a moment to put up its link window.
    for (int i = 0; i < 100; ++i) {
        // With 20 ms after each failed try, 100 tries sleep about 2 s in all.
        if (gislink::GisLinkConnect(*link_, own_) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "the GIS did not start\n");
    return false;
}

void SisChild::Act(const std::string& line)
{
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = ::write(input_, text.data(), text.size());
}

std::size_t SisChild::WaitForLog(const std::string& text, std::size_t from, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Searching the gathered text finds words split over two reads. "released with 1" found at
        // 120 gives 135, the `from` for the next release.
        if (const std::size_t at = logText_.find(text, from); at != std::string::npos)
            return at + text.size();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd fd{log_, POLLIN, 0};
        // The cast drops fractions, so 1.7 ms left counts as 1 and polls for up to 2.
        if (log_ < 0 || left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count()) + 1) <= 0)
            return std::string::npos;
        char buffer[4096];
        const ssize_t n = ::read(log_, buffer, sizeof buffer);
        if (n <= 0)
            return std::string::npos;
        logText_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string SisChild::DirectoryEntry() const { return std::string(winmsg::kDirectoryVariable) + "=" + dir_; }
