// The automation driver: one command per line in, one JSON answer line out.
// An answer is {"ok":true,...} or {"ok":false,"error":"..."}; a bad command never stops it.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class Game;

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

class Driver {
public:
    // Returns the answer's fields besides "ok"; throws DriverError (or any exception) for an error.
    using Handler = std::function<nlohmann::json(const DriverArgs&)>;

    // Comes with every command group: core, data, character, input and capture.
    explicit Driver(Game& game);

    void AddCommand(std::string name, Handler handler);
    std::string Execute(std::string_view line);
    // Reads until "quit" or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    bool quitRequested() const { return quit; }
    Game& game() { return running; }

private:
    void AddCoreCommands();

    Game& running;
    std::map<std::string, Handler, std::less<>> commands;
    bool quit = false;
};

// Splits a line into words; double quotes group words and may hold \" and \\.
std::vector<std::string> SplitCommandLine(std::string_view line);
