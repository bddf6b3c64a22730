// Plays a scenario through the real `lumidoll --headless` and judges it.
//
// A scenario is one driver command per line, each optionally followed by claims about it:
//   expect {json}       its answer must contain this (objects by key, arrays element by element;
//                       an array of objects that each carry a "type" matches the answer's
//                       elements of those types in order, ignoring others)
//   expect-error [TEXT] it answers {"ok":false}, with an error containing TEXT when given
//   expect-log TEXT     it logs an error containing TEXT; every such error line is claimed
// A scenario fails on any {"ok":false} answer and any error log line it does not claim
// (`expect {"ok":false,...}` claims the answer too). Warnings need no claim. An error is the
// step's that ran before the runner read the log; `expect-log` before the first command
// claims the game's start, and one after `restart` the stop and start it makes. What the last
// run logs as it shuts down is its last step's.
//
// `#` starts a comment (`# known: WHY` above a claim of a fault not mended yet); a first line
// `#! ARGS` adds command-line options. A line `restart` ends the game and starts it again on
// the same data folder (it answers {"ok":true}). The runner reads the log after every step;
// a scenario's own `log` still answers every line since its previous one.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ScenarioStep {
    int line = 0;
    std::string command;
    std::vector<nlohmann::json> expects;
    std::optional<std::string> expectedError;  // expect-error, with its TEXT (maybe empty)
    std::vector<std::string> expectedLogs;
};

struct Scenario {
    std::string extraArgs;
    std::vector<std::string> startLogs;  // expect-log before the first command
    std::vector<ScenarioStep> steps;
};

Scenario ReadScenario(std::istream& in);

// Why `actual` does not contain `expected`, or empty when it does.
std::string Mismatch(const nlohmann::json& actual, const nlohmann::json& expected, const std::string& where = "");

// Plays the scenario in a fresh data folder under `dir`; every way it failed, one line each.
std::vector<std::string> PlayScenario(const Scenario& scenario, const std::filesystem::path& dir);
