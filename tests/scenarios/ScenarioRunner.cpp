/*
 * Turns scenario text into steps with claims, plays them through the game as a child process and
 * compares what comes back. ReadScenario hangs each claim on the command before it. PlayScenario
 * cuts the steps at each `restart` and gives every stretch to PlayRun, which writes a script,
 * reads one answer per line and gathers the logged errors. Answers and errors are then found by
 * step index, so both must stay aligned with the steps until JudgeAnswer and JudgeLogs go through
 * them. Failures are collected as text, while a malformed scenario line throws.
 */
#include "scenarios/ScenarioRunner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The text after `word` when the line is that word, alone or followed by a blank; trailing blanks go.
std::optional<std::string> After(const std::string& line, const std::string& word) {
    // The blank asked for after the word keeps `expect` from matching `expect-log`. A bare word
    // gives an empty text, which callers can tell from no match.
    if (line.compare(0, word.size(), word) != 0 ||
        (line.size() > word.size() && line[word.size()] != ' ' && line[word.size()] != '\t'))
        return std::nullopt;
    const auto from = line.find_first_not_of(" \t", word.size());
    if (from == std::string::npos) return "";
    // For `expect-log  Plate ` the text starts at 12 and its last letter is at 16, so the length
    // is 16 + 1 - 12 = 5.
    return line.substr(from, line.find_last_not_of(" \t\r") + 1 - from);
}

// An expected array whose elements all name a "type" lists components by type.
bool IsTypedList(const json& expected) {
    // An empty expected array is left to the size comparison in Mismatch, so it matches only an
    // empty array. A single element without a type makes the whole list positional.
    if (expected.empty()) return false;
    for (const json& element : expected)
        if (!element.is_object() || !element.contains("type")) return false;
    return true;
}

// Each typed element matches a later element of the same type, so components added to an
// object do not break the scripts that wait on its others.
std::string TypedMismatch(const json& actual, const json& expected, const std::string& where) {
    // Shared by all expected elements and never moved back, which is what enforces the order. With
    // Image a at 1 and Image b at 3, expecting b and then a uses up 3 for b and finds nothing left
    // for a.
    std::size_t next = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string why = where + "/" + std::to_string(i) + ": no " + expected[i]["type"].dump();
        bool found = false;
        // The increment runs once more after a match, so one actual element cannot satisfy two
        // expected ones.
        for (; next < actual.size() && !found; ++next) {
            if (!actual[next].is_object() || actual[next].value("type", json()) != expected[i]["type"]) continue;
            const auto miss = Mismatch(actual[next], expected[i], where + "/" + std::to_string(next));
            // A near miss replaces the plain "no type" text because it names the field that
            // differed; once it has, later candidates leave it alone.
            if (miss.empty()) found = true;
            else if (why.find(": no ") != std::string::npos) why = miss;
        }
        if (!found) return why;
    }
    return "";
}

// Only the first word counts, so `log` with arguments is a log command too, and `login` is not.
bool IsLogCommand(const std::string& command) {
    std::istringstream words(command);
    std::string name;
    return words >> name && name == "log";
}

// The default is the opposite of what is asked, so an object without `ok` counts neither as a
// success nor as a failure.
bool Answered(const json& answer, bool ok) { return answer.is_object() && answer.value("ok", !ok) == ok; }

// What one run of the game answered and logged.
struct Run {
    std::vector<json> answers;                     // one per step that answered
    std::vector<std::vector<std::string>> errors;  // per answered step: the errors it logged
    std::vector<std::string> atStart;              // before the first step
    std::vector<std::string> unread;               // only on standard error: shutting down
    std::string exitProblem;                       // how the game ended, when not with 0
    std::string stderrText;
};

// PlayRun searches standard error line by line, so a message of several lines can only be
// recognised there by its first.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Plays the steps with a `log` before the first and after each, so every error line is read
// from the step that logged it; a step's own `log` gets the lines since its previous one.
Run PlayRun(const std::vector<const ScenarioStep*>& steps, const std::string& extraArgs, const fs::path& dir) {
    const fs::path script = dir / "script.txt", stderrFile = dir / "stderr.txt";
    {
        // The block closes the file, so the whole script is written before the game opens it.
        // Steps A and B give log, A, log, B, log.
        std::ofstream out(script);
        out << "log\n";
        for (const ScenarioStep* step : steps) out << step->command << "\nlog\n";
    }
    // The shell strips the quotes from the paths and splits `extraArgs`, which is left unquoted
    // for that. Standard error goes to a file so that it cannot mix with the answers in the pipe.
    const std::string command = std::string("'") + LUMIDOLL_BINARY + "' --headless --seed 1 --data-dir '" +
                                (dir / "data").string() + "' --resources '" + LUMIDOLL_RESOURCE_DIR + "' --script '" +
                                script.string() + "' " + extraArgs + " 2>'" + stderrFile.string() + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) throw std::runtime_error("cannot start lumidoll");
    std::vector<json> lines;
    std::string text;
    // The pipe is emptied before pclose, or a game with much output could block on a full pipe.
    // Text without a closing newline, as from a game that died halfway, does not count as an
    // answer.
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            text += static_cast<char>(c);
            continue;
        }
        // With exceptions off, a bad line comes back as discarded. It is kept as a JSON string so
        // that the answers after it keep their positions and JudgeAnswer can show it.
        json line = json::parse(text, nullptr, false);
        lines.push_back(line.is_discarded() ? json(text) : std::move(line));
        text.clear();
    }
    // Waits for the command to end, so the standard error file is complete when it is read below.
    const int status = ::pclose(out);

    Run run;
    if (!WIFEXITED(status)) run.exitProblem = "the game died with signal " + std::to_string(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0) run.exitProblem = "the game exited with status " + std::to_string(WEXITSTATUS(status));
    std::ifstream errors(stderrFile);
    std::stringstream all;
    all << errors.rdbuf();
    run.stderrText = all.str();

    // Counts repeats: a message read twice from the log but found three times on standard error
    // leaves one in `unread`.
    std::multiset<std::string> read;
    json sinceOwnLog = json::array();
    // Entries of every type go to `sinceOwnLog`, but only errors reach the step's list and `read`.
    auto take = [&](const json& log, std::vector<std::string>& into) {
        if (!Answered(log, true) || !log.contains("lines")) return;
        for (const json& entry : log["lines"]) {
            sinceOwnLog.push_back(entry);
            if (entry.value("type", "") != "error") continue;
            into.push_back(entry.value("message", ""));
            read.insert(FirstLine(into.back()));
        }
    };
    if (!lines.empty()) take(lines[0], run.atStart);
    for (std::size_t i = 0; i < steps.size() && 1 + 2 * i < lines.size(); ++i) {
        json answer = lines[1 + 2 * i];
        auto& logged = run.errors.emplace_back();
        // The runner's reads have already used up the earlier lines, so the answer is rebuilt from
        // all those gathered since the last own log. Its own lines are taken first to be among
        // them.
        if (IsLogCommand(steps[i]->command) && Answered(answer, true)) {
            take(answer, logged);
            answer["lines"] = std::exchange(sinceOwnLog, json::array());
        }
        if (2 + 2 * i < lines.size()) take(lines[2 + 2 * i], logged);
        run.answers.push_back(std::move(answer));
    }

    // Standard error has every line, also those after the last `log` (and any the capture dropped).
    std::istringstream stderrLines(run.stderrText);
    const std::string mark = "[error] ";
    for (std::string line; std::getline(stderrLines, line);) {
        if (line.rfind(mark, 0) != 0) continue;
        const std::string message = line.substr(mark.size());
        // Erasing by iterator removes one copy; erasing by value would drop every equal message
        // and make the repeats look unread.
        if (auto seen = read.find(message); seen != read.end()) read.erase(seen);
        else run.unread.push_back(message);
    }
    return run;
}

// Every error logged is claimed by an `expect-log` of its owner, and every claim is logged.
void JudgeLogs(const std::string& owner, const std::vector<std::string>& claims, const std::vector<std::string>& logged,
               std::vector<std::string>& problems) {
    // A claim is a part of a message and is not used up: one claim can cover several errors, and
    // one error can satisfy several claims.
    auto contains = [](const std::string& message, const std::string& part) { return message.find(part) != std::string::npos; };
    for (const std::string& part : claims)
        if (std::none_of(logged.begin(), logged.end(), [&](const std::string& message) { return contains(message, part); }))
            problems.push_back(owner + ": no error logged containing \"" + part + "\"");
    for (const std::string& message : logged)
        if (std::none_of(claims.begin(), claims.end(), [&](const std::string& part) { return contains(message, part); }))
            problems.push_back(owner + " logged an error it does not claim (expect-log): " + message);
}

void JudgeAnswer(const std::string& owner, const ScenarioStep& step, const json& answer, std::vector<std::string>& problems) {
    // Without an object there are no fields to compare, so this is reported once and the step's
    // answer claims are not tried.
    if (!answer.is_object()) {
        problems.push_back(owner + " answered no JSON: " + (answer.is_string() ? answer.get<std::string>() : answer.dump()));
        return;
    }
    for (const json& expected : step.expects)
        if (const auto why = Mismatch(answer, expected); !why.empty())
            problems.push_back(owner + " " + why + "\n  answer: " + answer.dump());
    // Without an expect-error, a failed answer passes only if one of the expects itself has `ok`
    // false; an expect on other fields does not claim the failure.
    const bool failed = Answered(answer, false);
    if (step.expectedError) {
        if (!failed) problems.push_back(owner + ": expect-error, but it answered " + answer.dump());
        else if (answer.value("error", "").find(*step.expectedError) == std::string::npos)
            problems.push_back(owner + ": no error containing \"" + *step.expectedError + "\" in " + answer.dump());
    } else if (failed && std::none_of(step.expects.begin(), step.expects.end(),
                                      [](const json& expected) { return Answered(expected, false); })) {
        problems.push_back(owner + " answered an error it does not claim (expect-error): " + answer.dump());
    }
}
}

Scenario ReadScenario(std::istream& in) {
    Scenario scenario;
    std::string text;
    // Comments and blank lines are counted too, so a step's number is its line in the scenario
    // file.
    for (int number = 1; std::getline(in, text); ++number) {
        // The options line also starts with `#`, so the check below then skips it as a comment.
        if (number == 1 && text.rfind("#!", 0) == 0) scenario.extraArgs = text.substr(2);
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#' || text[first] == '\r') continue;
        const std::string line = text.substr(first);
        auto fail = [number](const std::string& why) {
            return std::runtime_error("line " + std::to_string(number) + ": " + why);
        };
        // Looked up again for each line, since adding a step can move the vector's storage.
        ScenarioStep* step = scenario.steps.empty() ? nullptr : &scenario.steps.back();
        if (const auto log = After(line, "expect-log")) {
            if (log->empty()) throw fail("expect-log needs the text of the error");
            (step ? step->expectedLogs : scenario.startLogs).push_back(*log);
        } else if (const auto error = After(line, "expect-error")) {
            if (!step) throw fail("expect-error before any command");
            step->expectedError = *error;
        } else if (const auto expected = After(line, "expect")) {
            if (!step) throw fail("expect before any command");
            json parsed = json::parse(*expected, nullptr, false);
            if (parsed.is_discarded()) throw fail("expect needs JSON, not " + *expected);
            step->expects.push_back(std::move(parsed));
        } else {
            // `restart` is stored like any other command; PlayScenario gives it its meaning.
            scenario.steps.push_back({number, line.substr(0, line.find_last_not_of(" \t\r") + 1), {}, std::nullopt, {}});
        }
    }
    return scenario;
}

// Stops at the first difference and names its path, such as `/lines/0/type`. Extra keys in
// `actual` are ignored at every depth.
std::string Mismatch(const json& actual, const json& expected, const std::string& where) {
    if (expected.is_object()) {
        if (!actual.is_object()) return where + ": not an object";
        for (auto& [key, value] : expected.items()) {
            // This check must come first, as reading an absent key from a const json is undefined.
            if (!actual.contains(key)) return where + "/" + key + ": missing";
            if (auto why = Mismatch(actual[key], value, where + "/" + key); !why.empty()) return why;
        }
        return "";
    }
    if (expected.is_array()) {
        if (actual.is_array() && IsTypedList(expected)) return TypedMismatch(actual, expected, where);
        if (!actual.is_array() || actual.size() != expected.size()) return where + ": array differs";
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (auto why = Mismatch(actual[i], expected[i], where + "/" + std::to_string(i)); !why.empty()) return why;
        return "";
    }
    if (expected.is_number() && actual.is_number()) {
        // Compared as doubles, so 1 matches 1.0 and 1.00005 but not 1.001.
        return std::abs(actual.get<double>() - expected.get<double>()) < 1e-4 ? "" : where + ": " + actual.dump();
    }
    return actual == expected ? "" : where + ": " + actual.dump();
}

std::vector<std::string> PlayScenario(const Scenario& scenario, const fs::path& dir) {
    const auto& steps = scenario.steps;
    std::vector<json> answers;
    std::vector<std::vector<std::string>> errors(steps.size());
    std::vector<std::string> startErrors, problems;
    // Each run is the steps between restarts; a restart owns what the runs around it log then.
    for (std::size_t first = 0, end = 0; end <= steps.size(); first = ++end) {
        while (end < steps.size() && steps[end].command != "restart") ++end;
        // For A, restart, B the runs are step 0 and step 2, with the restart in neither. A closing
        // `restart` still gets a run without steps, so the game does start again.
        std::vector<const ScenarioStep*> run;
        for (std::size_t i = first; i < end; ++i) run.push_back(&steps[i]);
        // Every run gets the same `dir`, which is how saved data survives a restart.
        Run played = PlayRun(run, scenario.extraArgs, dir);
        // The start after a restart belongs to the restart, step first - 1: index 1 in A, restart,
        // B.
        auto& atStart = first == 0 ? startErrors : errors[first - 1];
        atStart.insert(atStart.end(), played.atStart.begin(), played.atStart.end());
        for (std::size_t i = 0; i < played.errors.size(); ++i)
            errors[first + i].insert(errors[first + i].end(), played.errors[i].begin(), played.errors[i].end());
        // Shutdown errors go to the restart that ended the run, else to the last step, or to the
        // start when there are no steps.
        auto& atEnd = end < steps.size() ? errors[end] : end > 0 ? errors[end - 1] : startErrors;
        atEnd.insert(atEnd.end(), played.unread.begin(), played.unread.end());
        for (json& answer : played.answers) answers.push_back(std::move(answer));
        const std::string endLine = end > 0 ? " at line " + std::to_string(steps[end - 1].line) : "";
        if (!played.exitProblem.empty()) problems.push_back(played.exitProblem + endLine + "; its log:\n" + played.stderrText);
        // Going on would pair later answers with the wrong steps. Steps left without an answer are
        // not judged; this problem stands for them.
        if (played.answers.size() < run.size()) {
            problems.push_back("the game stopped early, before line " +
                               std::to_string(steps[first + played.answers.size()].line) + "; its log:\n" + played.stderrText);
            break;
        }
        // The game is never sent `restart`, so its answer is added here to keep the indexes
        // aligned.
        if (end < steps.size()) answers.push_back({{"ok", true}});
    }

    JudgeLogs("the game's start", scenario.startLogs, startErrors, problems);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string owner = "line " + std::to_string(steps[i].line) + " `" + steps[i].command + "`";
        JudgeAnswer(owner, steps[i], answers[i], problems);
        JudgeLogs(owner, steps[i].expectedLogs, errors[i], problems);
    }
    return problems;
}
