/*
 * Turns the tracer's command-line words into a scan path, two or more clicks and an optional scale
 * and ink. ParseTraceArguments takes the words in one pass, converting them with Number and
 * Colour, and checks the counts afterwards. The first problem ends it with nullopt and a reason in
 * error, which is left untouched on success.
 */
#include "trace_arguments.h"

#include <charconv>
#include <cmath>

namespace trace_tool {
namespace {

std::optional<double> Number(const std::string& word)
{
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [at, status] = std::from_chars(word.data(), end, value);
    // The whole word has to be a number, so "12abc" and an empty word fail. from_chars also reads
    // "inf" and "nan", which the last test turns away.
    if (status != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<sis::trace::Rgb> Colour(const std::string& word)
{
    int channels[3];
    const char* at = word.data();
    const char* end = word.data() + word.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, status] = std::from_chars(at, end, channels[i]);
        // The status is tested first because from_chars leaves the channel unset when it fails.
        // The range has to hold before the narrowing below, where 256 would become 0.
        if (status != std::errc() || channels[i] < 0 || channels[i] > 255)
            return std::nullopt;
        at = next;
        if (i < 2) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
    }
    if (at != end)
        return std::nullopt;
    return sis::trace::Rgb{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                           static_cast<std::uint8_t>(channels[2])};
}

}  // namespace

std::optional<TraceArguments> ParseTraceArguments(const std::vector<std::string>& words, std::string& error)
{
    TraceArguments arguments;
    std::vector<double> numbers;
    bool haveScan = false, options = true;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool takesValue = word == "--scale" || word == "--ink";
        if (options && takesValue) {
            if (i + 1 == words.size()) {
                error = word + " needs a value";
                return std::nullopt;
            }
            // The next word is the value whatever it looks like, and the step of i keeps it from
            // being read again as a scan or coordinate. A repeated option overwrites the earlier
            // value.
            const std::string& value = words[++i];
            if (word == "--scale") {
                const auto scale = Number(value);
                if (!scale || *scale < 100 || *scale > 1e7) {
                    error = "--scale takes a scale denominator from 100 to 10000000, not \"" + value + "\"";
                    return std::nullopt;
                }
                arguments.scale = scale;
            } else {
                arguments.ink = Colour(value);
                if (!arguments.ink) {
                    error = "--ink takes R,G,B, each 0 to 255, not \"" + value + "\"";
                    return std::nullopt;
                }
            }
            continue;
        }
        if (options && word == "--") {
            options = false;
            continue;
        }
        if (!haveScan) {
            // Only ahead of the scan is a leading dash an unknown option; after it, "-5.2" goes on
            // to Number as a coordinate. A scan whose name starts with a dash needs "--" before
            // it, while a lone "-" passes as a name.
            if (options && word.size() > 1 && word[0] == '-') {
                error = "unknown option \"" + word + "\"";
                return std::nullopt;
            }
            arguments.scan = word;
            haveScan = true;
            continue;
        }
        const auto number = Number(word);
        if (!number) {
            error = "\"" + word + "\" is no coordinate";
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (!haveScan) {
        error = "no scan given";
        return std::nullopt;
    }
    // Tested before the minimum, so three numbers are reported as an odd count, and none or two as
    // too few clicks.
    if (numbers.size() % 2 != 0) {
        error = "an odd count of coordinates (" + std::to_string(numbers.size()) + "): each click takes X and Y";
        return std::nullopt;
    }
    if (numbers.size() < 4) {
        error = "at least two clicks are needed";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < numbers.size(); i += 2)
        arguments.clicks.push_back({numbers[i], numbers[i + 1]});
    return arguments;
}

}  // namespace trace_tool
