#pragma once

#include "gislink/link.h"
#include "support/recording_link_platform.h"

#include <gtest/gtest.h>

namespace testing_support {

// A link connected to a recorded GIS whose window has the first class name.
class LinkedTest : public ::testing::Test {
protected:
    static constexpr gislink::WindowHandle kGisWindow = 0x1234;
    static constexpr gislink::WindowHandle kOwnWindow = 0x0BEE;

    void SetUp() override
    {
        platform.windowsByClass["AfxFrameOrView40"] = kGisWindow;
        gislink::GisLinkConnect(link, kOwnWindow);
        platform.messages.clear();
    }

    SentMessage Sent(std::string_view name, std::uint32_t wParam) const
    {
        return {kGisWindow, platform.MessageNumber(name), wParam, static_cast<std::int32_t>(kOwnWindow)};
    }

    RecordingLinkPlatform platform;
    gislink::Link link{platform};
};

}  // namespace testing_support
