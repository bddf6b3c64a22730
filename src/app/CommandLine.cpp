/*
 * Turns the program's arguments into an Options value in one left-to-right pass, throwing
 * std::invalid_argument at the first one it can't use. Options that take a value pull the next
 * argument through a shared lambda, and numeric text goes on to ParseNumber. A repeated option
 * overwrites its earlier value, and fields no argument sets keep their defaults.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

const char* const Usage =
    "usage: lumidoll [--help] [--headless] [--data-dir DIR] [--resources DIR] [--seed N] [--lang NAME]\n"
    "                [--script FILE] [--size WxH]\n"
    "  --help           print this and stop\n"
    "  --headless       run without a window, reading driver commands from --script or standard input\n"
    "  --data-dir DIR   keep the player's files in DIR (default $XDG_DATA_HOME/lumidoll)\n"
    "  --resources DIR  read the game's resources from DIR (default: found beside the program)\n"
    "  --seed N         start the random numbers from N\n"
    "  --lang NAME      English, Japanese, Korean or ChineseSimplified (default: the system's)\n"
    "  --script FILE    the driver commands of a headless run (default: standard input)\n"
    "  --size WxH       the screen in pixels (default 1080x1920 headless, a 9:16 window)\n";

namespace {
template <class Number>
Number ParseNumber(const std::string& text, const std::string& option) {
    Number value{};
    // from_chars skips no spaces and stops at the first character that doesn't fit, so "12px"
    // parses as 12 and only the end check refuses it; the error covers empty text and values out
    // of Number's range.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(option + " needs a number, not \"" + text + "\"");
    return value;
}
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            // Moves the loop's own index, so the value is consumed whatever it looks like:
            // "--data-dir --help" names a folder "--help".
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") options.help = true;
        else if (arg == "--headless") options.headless = true;
        else if (arg == "--data-dir") options.dataDir = value();
        else if (arg == "--resources") options.resourceDir = value();
        else if (arg == "--seed") options.seed = ParseNumber<std::uint32_t>(value(), arg);
        else if (arg == "--lang") options.language = value();
        else if (arg == "--script") options.script = value();
        else if (arg == "--size") {
            const std::string& size = value();
            // The first x splits: "1080x1920" gives 1080 and 1920, while "10x20x30" fails on
            // "20x30".
            const auto x = size.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, not \"" + size + "\"");
            options.width = ParseNumber<int>(size.substr(0, x), arg);
            options.height = ParseNumber<int>(size.substr(x + 1), arg);
            if (options.width <= 0 || options.height <= 0) throw std::invalid_argument("--size needs a positive WxH");
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    return options;
}
