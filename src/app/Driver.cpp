#include "app/Driver.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "app/Game.h"
#include "app/GameCommands.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {
using nlohmann::json;

// Enough frames for any scene load, so a script cannot hang on a load that never comes.
constexpr int SceneLoadFrameLimit = 600;
// One hour of game time: `frames` and `wait` run at most this much at once, so a typo cannot
// hang a script; longer wall-clock spans are `clock advance`.
constexpr double FramesPerCommandLimit = 3600 / Game::FixedStep;

// Runs `count` frames, or answers an error when that is more than one command may run.
json RunFrames(Game& game, double count) {
    if (count < 0) throw DriverError("a frame count must not be negative");
    if (count > FramesPerCommandLimit || count > std::numeric_limits<int>::max() - Time::frameCount)
        throw DriverError("at most " + std::to_string(static_cast<int>(FramesPerCommandLimit)) +
                          " frames (an hour of game time) per command; use clock advance for longer spans");
    game.RunFrames(static_cast<int>(count));
    return {{"frame", Time::frameCount}, {"time", Time::time}};
}
}  // namespace

Driver::Driver(Game& game) : running(game) {
    AddFrameCommands();
    RegisterGameCommands(registry, game);
}

std::string Driver::Execute(std::string_view line) {
    // Ordered so that "ok" leads every answer.
    nlohmann::ordered_json answer;
    try {
        auto words = SplitCommandLine(line);
        if (words.empty()) throw DriverError("empty command");
        const auto* command = registry.Find(words.front());
        if (!command) throw DriverError("unknown command: " + words.front());
        DriverArgs args;
        args.words.assign(words.begin() + 1, words.end());
        // Without the blanks around it, so a path typed in a script with CRLF lines still matches.
        const auto afterName = line.find_first_not_of(" \t\r", line.find(words.front()) + words.front().size());
        const auto last = line.find_last_not_of(" \t\r");
        args.rest = afterName == std::string_view::npos ? "" : std::string(line.substr(afterName, last + 1 - afterName));
        json fields = (*command)(args);
        answer["ok"] = true;
        if (fields.is_object())
            for (auto& [key, value] : fields.items()) answer[key] = value;
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    return answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit && std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        out << Execute(line) << '\n' << std::flush;
    }
    return 0;
}

void Driver::AddFrameCommands() {
    registry.Add("frames", [this](const DriverArgs& args) { return RunFrames(running, args.Int(0, "a frame count")); });
    registry.Add("wait", [this](const DriverArgs& args) {
        return RunFrames(running, std::ceil(args.Number(0, "seconds") / Game::FixedStep - 1e-6));
    });
    registry.Add("load-scene", [this](const DriverArgs& args) {
        auto operation = SceneManager::LoadSceneAsync(args.Word(0, "a scene name"));
        for (int i = 0; i < SceneLoadFrameLimit && !operation->isDone; ++i) running.RunFrame();
        if (!operation->isDone) throw DriverError("scene did not finish loading");
        return json{{"scene", SceneManager::ActiveSceneName()}};
    });
    registry.Add("quit", [this](const DriverArgs&) {
        quit = true;
        return json::object();
    });
}
