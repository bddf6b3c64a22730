// The automation driver's commands: the words of a line, and the table of handlers by name.
// Each part of the game adds its own commands through one call from the driver's list.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DriverArgs {
    std::vector<std::string> words;  // after the command name
    std::string rest;                // the line after the command name, as typed

    const std::string& Word(std::size_t index, const char* what) const;
    int Int(std::size_t index, const char* what) const;
    double Number(std::size_t index, const char* what) const;
    // A number that fits a float: a wider one would make the conversion undefined.
    float Float(std::size_t index, const char* what) const;
};

// Splits a line into words; double quotes group words and may hold \" and \\.
std::vector<std::string> SplitCommandLine(std::string_view line);

class CommandRegistry {
public:
    // Returns the answer's fields besides "ok"; throws DriverError (or any exception) for an error.
    using Handler = std::function<nlohmann::json(const DriverArgs&)>;

    // A name added twice is a programming error (two parts claiming one command), so it throws.
    void Add(std::string name, Handler handler);
    // None for a name no part added.
    const Handler* Find(std::string_view name) const;
    // Sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Handler, std::less<>> handlers;
};
