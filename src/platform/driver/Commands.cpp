/*
 * Turns the text of a driver line into typed arguments and holds the table from command name to
 * handler. SplitCommandLine makes the words; the typed readers fetch theirs through Word, so a
 * missing word and a malformed one both end in DriverError. Adding a name twice throws
 * std::logic_error instead, as that is no mistake of the typed line.
 */
#include "platform/driver/Commands.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

const std::string& DriverArgs::Word(std::size_t index, const char* what) const {
    if (index >= words.size()) throw DriverError(std::string("missing ") + what);
    return words[index];
}

int DriverArgs::Int(std::size_t index, const char* what) const {
    const std::string& text = Word(index, what);
    int value = 0;
    // from_chars stops at the first character it cannot use, so the end is checked too: "12x" and
    // "+5" are refused, as is a value too large for int.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw DriverError(std::string("not ") + what + ": " + text);
    return value;
}

double DriverArgs::Number(std::size_t index, const char* what) const {
    const std::string& text = Word(index, what);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw DriverError(std::string("not ") + what + ": " + text);
    return value;
}

float DriverArgs::Float(std::size_t index, const char* what) const {
    const double value = Number(index, what);
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw DriverError(std::string("too large for ") + what + ": " + words[index]);
    return static_cast<float>(value);
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash inside quotes takes the next character as it is, so \" does not close
            // the group.
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
            // Marking the word as begun lets "" yield an empty word; a quote may also open
            // mid-word, so ab"c d" is the one word abc d.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw DriverError("unclosed quote");
    if (inWord) words.push_back(word);
    return words;
}

void CommandRegistry::Add(std::string name, Handler handler) {
    if (handlers.contains(name)) throw std::logic_error("driver command added twice: " + name);
    handlers.emplace(std::move(name), std::move(handler));
}

// The pointer leads into the map, whose entries stay put when others are added.
const CommandRegistry::Handler* CommandRegistry::Find(std::string_view name) const {
    const auto found = handlers.find(name);
    return found == handlers.end() ? nullptr : &found->second;
}

std::vector<std::string> CommandRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(handlers.size());
    for (const auto& [name, handler] : handlers) names.push_back(name);
    return names;
}
