#pragma once
// A headless `sis` started as a child of the benchmark, in a private socket directory of its own,
// and the benchmark linked to it over the socket layer as the wizard links on Linux.

#include "gislink/link.h"
#include "winmsg/endpoint.h"
#include "winmsg/socket_link_platform.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class SisChild {
public:
    struct Options {
        // The GIS opens the main window of a program that advertises itself.
        bool autoOpen = false;
        // The command log comes to the benchmark (see WaitForLog) instead of going nowhere.
        bool readLog = false;
        // Where the log goes otherwise: nowhere, or a file as a user's `--log` names.
        std::string logFile = "/dev/null";
        // The map window on Qt's offscreen platform (unless QT_QPA_PLATFORM names another) in
        // place of --headless; `extra` are further arguments.
        bool windowed = false;
        std::vector<std::string> extra;
        // Entries put over this process's environment for the GIS, such as PaintHookEntries.
        std::vector<std::string> environment;
    };

    // Starts `sis --headless` (or the map window, see Options; $SIS_BENCH_PROGRAM names another
    // build of sis to measure, such as an earlier commit's); its standard input is a pipe the benchmark writes user actions to.
    explicit SisChild(Options options);
    SisChild() : SisChild(Options{}) {}
    // Ends the GIS and removes the directory. Its link and platform must not be used after.
    ~SisChild();
    SisChild(const SisChild&) = delete;
    SisChild& operator=(const SisChild&) = delete;

    // Makes a link over `platform` (the socket platform when null) and links to the GIS; false
    // when the GIS did not come up.
    bool Link(gislink::LinkPlatform* platform = nullptr);
    // The link Link made.
    gislink::Link& GisLink() { return *link_; }

    // One line of user input for the GIS's next pick, e.g. "click 100 200".
    void Act(const std::string& line);

    // Waits until the command log, from `from` on, holds `text`; returns where it ends in the
    // log, or std::string::npos when the time is up first.
    std::size_t WaitForLog(const std::string& text, std::size_t from, std::chrono::milliseconds timeout);
    // The environment entry that puts another program in the GIS's socket directory.
    std::string DirectoryEntry() const;

    pid_t Pid() const { return pid_; }
    bool Started() const { return pid_ > 0; }
    winmsg::SocketLinkPlatform& Platform() { return *platform_; }
    gislink::WindowHandle OwnWindow() const { return own_; }

private:
    std::string dir_;
    pid_t pid_ = 0;
    int input_ = -1;
    int log_ = -1;
    std::string logText_;
    // Made once the directory is in the environment: the endpoint reads it when it is built.
    std::unique_ptr<winmsg::Endpoint> endpoint_;
    std::unique_ptr<winmsg::SocketLinkPlatform> platform_;
    std::unique_ptr<gislink::Link> link_;
    gislink::WindowHandle own_ = 0;
};
