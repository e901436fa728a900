// sis: a small GIS that serves the GIS Link window.

#include "sis/app/headless.h"
#include "sis/app/options.h"

#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << sis::kUsage;
        return 0;
    }
    const auto parsed = sis::ParseOptions(arguments);
    if (const auto* error = std::get_if<sis::OptionsError>(&parsed)) {
        std::cerr << "sis: " << error->message << '\n' << sis::kUsage;
        return 2;
    }
    const sis::Options& options = std::get<sis::Options>(parsed);
    if (!options.headless)
        std::cerr << "sis: the map window is not built yet; serving the link headless\n";
    try {
        return sis::RunHeadless(options, STDIN_FILENO);
    } catch (const std::exception& e) {
        std::cerr << "sis: " << e.what() << '\n';
        return 1;
    }
}
