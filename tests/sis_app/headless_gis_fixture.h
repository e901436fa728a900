#pragma once
// The GIS as its own process in a private socket directory of the test's own, and this process
// linked to it over the real socket layer as the wizard links.

#include "gislink/link.h"
#include "support/child_process.h"
#include "winmsg/endpoint.h"
#include "winmsg/socket_link_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::ChildProcess;
namespace fs = std::filesystem;

class HeadlessGisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Numbered, not named after the test: socket paths have little room.
        static int tests = 0;
        dir_ = fs::temp_directory_path() / ("sis-test-" + std::to_string(::getpid()) + "-" + std::to_string(++tests));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        fs::permissions(dir_, fs::perms::owner_all);
        ::setenv("SORVANTA_WINMSG_DIR", dir_.c_str(), 1);
    }

    void TearDown() override
    {
        gis_.reset();
        platform_.reset();
        endpoint_.reset();
        fs::remove_all(dir_);
    }

    // Under `wrapper` (a program that runs the rest of its command line) when one is given.
    void StartGis(std::vector<std::string> options = {}, std::vector<std::string> wrapper = {})
    {
        options.insert(options.begin(), "--headless");
        if (!wrapper.empty()) {
            options.insert(options.begin(), SIS_PATH);
            options.insert(options.begin(), wrapper.begin() + 1, wrapper.end());
        }
        gis_ = std::make_unique<ChildProcess>(wrapper.empty() ? SIS_PATH : wrapper[0], options);
        ASSERT_TRUE(gis_->WaitForErrors("serving the link window")) << gis_->Errors();
    }

    // With its map window, on the offscreen platform and with settings of its own.
    void StartMapWindow(std::vector<std::string> options = {})
    {
        gis_ = std::make_unique<ChildProcess>(SIS_PATH, options,
                                              std::vector<std::string>{"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + dir_.string()});
        ASSERT_TRUE(gis_->WaitForErrors("serving the link window", std::chrono::seconds(20))) << gis_->Errors();
    }

    // One WM_GISLINK_GETARG, as the wizard's poll sends it.
    std::int32_t PollOnce()
    {
        const gislink::GisLinkState& link = link_->State();
        return endpoint_->SendMessage(link.gisWindow, link.Message(gislink::LinkMessage::GetArg), 1, 0);
    }

    // Links this process to the GIS as the wizard does.
    void Link()
    {
        endpoint_ = std::make_unique<winmsg::Endpoint>();
        platform_ = std::make_unique<winmsg::SocketLinkPlatform>(*endpoint_);
        link_ = std::make_unique<gislink::Link>(*platform_);
        const auto own = platform_->CreateOwnWindow("ThunderRT6FormDC", "frmListCaps",
                                                    [this](const winmsg::Message& m, winmsg::Delivery&) {
                                                        if (m.message == winmsg::kBmClick)
                                                            ++clicks_;
                                                        return 0;
                                                    });
        ASSERT_NE(gislink::GisLinkConnect(*link_, own), 0u);
    }

    // The link Link() made.
    gislink::Link& Linked() { return *link_; }

    fs::path dir_;
    std::unique_ptr<ChildProcess> gis_;
    std::unique_ptr<winmsg::Endpoint> endpoint_;
    std::unique_ptr<winmsg::SocketLinkPlatform> platform_;
    std::unique_ptr<gislink::Link> link_;
    int clicks_ = 0;
};

