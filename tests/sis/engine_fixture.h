#pragma once
// An engine with its log caught, spoken to in command texts as the link client writes them
// (gislink::CommandText, UTF-8), which travel as CP932 bytes.

#include "codepage/cp932.h"
#include "gislink/command_text.h"
#include "sis/engine/engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sis {

inline std::ostream& operator<<(std::ostream& out, ItemKind kind)
{
    switch (kind) {
    case ItemKind::Point: return out << "point";
    case ItemKind::Circle: return out << "circle";
    case ItemKind::Line: return out << "line";
    }
    return out << "?";
}

}  // namespace sis

namespace sis_test {

using gislink::CommandText;

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine.SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    }

    bool Execute(std::string_view utf8) { return engine.Execute(codepage::Utf8ToCp932(utf8)); }
    std::string Request(std::string_view utf8)
    {
        return codepage::Cp932ToUtf8(engine.Request(codepage::Utf8ToCp932(utf8)));
    }
    void ExecuteAll(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands)
            Execute(command);
    }

    // The pick exactly as the client runs it, up to the point where the user must answer.
    std::int32_t StartPick()
    {
        const auto number = gislink::RoundToInt32(gislink::NumericValue(Request(CommandText("GISGETINT& ", std::int16_t{2}, std::int32_t{0}, "_NumArg&"))));
        Execute(CommandText("GISSWITCHCOMMAND ", "AComGetArg"));
        engine.Release(0);
        return number;
    }
    std::string TypeArg() { return Request(CommandText("GISGETINT& ", std::int16_t{2}, std::int32_t{0}, "_TypeArg&")); }
    std::string ArgPos() { return Request(CommandText("GISGETSTR$ ", std::int16_t{2}, std::int32_t{0}, "_ArgPos$")); }

    sis::Engine engine;
    std::vector<std::string> log;
};

}  // namespace sis_test
