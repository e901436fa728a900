// The GIS of the Wine tests: a window of the link's second class titled "GIS Link" that answers
// the six link messages from a script and records each one as it arrives.
//   test_gis SCRIPT RECORD

#include "gis_script.h"
#include "gislink/link.h"
#include "test_atom_library.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

namespace {

struct Script {
    std::deque<std::string> replies;
    std::deque<std::int32_t> pollAnswers;
    std::int32_t takeOverAnswer = 0;
    bool clickOnAdvertise = false;
};

Script gScript;
std::array<UINT, 6> gMessages{};
std::FILE* gRecord = nullptr;

Script ReadScript(const char* path)
{
    Script script;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string directive;
        words >> directive;
        if (directive == "reply") {
            std::string hex;
            words >> hex;
            script.replies.push_back(wine_test::FromHex(hex));
        } else if (directive == "poll") {
            std::int32_t answer = 0;
            words >> answer;
            script.pollAnswers.push_back(answer);
        } else if (directive == "takeover") {
            words >> script.takeOverAnswer;
        } else if (directive == "click-on-advertise") {
            script.clickOnAdvertise = true;
        }
    }
    return script;
}

std::string CommandText(WPARAM atom)
{
    std::array<char, 16384> buffer{};
    const SHORT length = TextFromAtom(static_cast<WORD>(atom), buffer.data(), static_cast<SHORT>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(std::max<SHORT>(length, 0)));
}

LRESULT Answer(gislink::LinkMessage kind, LPARAM lParam)
{
    using gislink::LinkMessage;
    switch (kind) {
    case LinkMessage::Advertise:
        if (gScript.clickOnAdvertise)
            PostMessageA(reinterpret_cast<HWND>(lParam), BM_CLICK, 0, 0);
        return 0;
    case LinkMessage::Request: {
        std::string reply;
        if (!gScript.replies.empty()) {
            reply = gScript.replies.front();
            gScript.replies.pop_front();
        }
        return AtomFromText(reply.c_str());
    }
    case LinkMessage::TakeOver:
        return gScript.takeOverAnswer;
    case LinkMessage::GetArg: {
        if (gScript.pollAnswers.empty())
            return 0;
        const std::int32_t answer = gScript.pollAnswers.front();
        gScript.pollAnswers.pop_front();
        return answer;
    }
    case LinkMessage::Execute:
    case LinkMessage::Release:
        return 0;
    }
    return 0;
}

LRESULT CALLBACK GisWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (std::size_t i = 0; i < gMessages.size(); ++i) {
        if (message != gMessages[i])
            continue;
        const auto kind = static_cast<gislink::LinkMessage>(i);
        const bool carriesText = kind == gislink::LinkMessage::Execute || kind == gislink::LinkMessage::Request;
        std::fprintf(gRecord, "%s %lu %ld %s\n", std::string(gislink::kLinkMessageNames[i]).c_str(),
                     static_cast<unsigned long>(static_cast<std::uint32_t>(wParam)),
                     static_cast<long>(static_cast<std::int32_t>(lParam)),
                     carriesText ? wine_test::ToHex(CommandText(wParam)).c_str() : "");
        std::fflush(gRecord);
        return Answer(kind, lParam);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: test_gis SCRIPT RECORD\n");
        return 2;
    }
    gScript = ReadScript(argv[1]);
    gRecord = std::fopen(argv[2], "wb");
    if (gRecord == nullptr)
        return 1;
    for (std::size_t i = 0; i < gMessages.size(); ++i)
        gMessages[i] = RegisterWindowMessageA(std::string(gislink::kLinkMessageNames[i]).c_str());

    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = GisWindow;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = wine_test::kGisWindowClass;
    RegisterClassA(&windowClass);
    if (CreateWindowExA(0, wine_test::kGisWindowClass, std::string(gislink::kLinkWindowTitle).c_str(),
                        WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr, instance, nullptr) == nullptr)
        return 1;

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    std::fclose(gRecord);
    return 0;
}
