#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>

#include "app/CharacterCommands.h"
#include "app/CollectionCommands.h"
#include "app/DataCommands.h"
#include "app/EconomyCommands.h"
#include "app/GachaCommands.h"
#include "app/Game.h"
#include "app/InputCommands.h"
#include "app/ObjectPaths.h"
#include "app/OutfitCommands.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Sprite.h"

namespace {
using nlohmann::json;

// Enough frames for any scene load, so a script cannot hang on a load that never comes.
constexpr int SceneLoadFrameLimit = 600;
// One hour of game time: `frames` and `wait` run at most this much at once, so a typo cannot
// hang a script; longer wall-clock spans are `clock advance`.
constexpr double FramesPerCommandLimit = 3600 / Game::FixedStep;
// A clock step in seconds the clock could never take, checked before it is rounded to an integer.
constexpr double ClockStepLimit = 1e12;

// Runs `count` frames, or answers an error when that is more than one command may run.
json RunFrames(Game& game, double count) {
    if (count < 0) throw DriverError("a frame count must not be negative");
    if (count > FramesPerCommandLimit || count > std::numeric_limits<int>::max() - Time::frameCount)
        throw DriverError("at most " + std::to_string(static_cast<int>(FramesPerCommandLimit)) +
                          " frames (an hour of game time) per command; use clock advance for longer spans");
    game.RunFrames(static_cast<int>(count));
    return {{"frame", Time::frameCount}, {"time", Time::time}};
}

json PrefsCommand(const DriverArgs& args) {
    const std::string& verb = args.Word(0, "prefs get|set|has|delete");
    const std::string& key = args.Word(1, "a key");
    if (verb == "has") return {{"has", PlayerPrefs::HasKey(key)}};
    if (verb == "delete") {
        PlayerPrefs::DeleteKey(key);
        return json::object();
    }
    if (verb == "get") {
        const std::string kind = PlayerPrefs::KindOf(key);
        json value = nullptr;
        if (kind == "int") value = PlayerPrefs::GetInt(key);
        if (kind == "float") value = PlayerPrefs::GetFloat(key);
        if (kind == "string") value = PlayerPrefs::GetString(key);
        return {{"kind", kind}, {"value", value}};
    }
    if (verb == "set") {
        // set KEY int|float|string VALUE; a string value may contain spaces when quoted.
        const std::string& kind = args.Word(2, "int, float or string");
        const std::string& text = args.Word(3, "a value");
        if (kind == "int") PlayerPrefs::SetInt(key, args.Int(3, "an int value"));
        else if (kind == "float") PlayerPrefs::SetFloat(key, args.Float(3, "a float value"));
        else if (kind == "string") PlayerPrefs::SetString(key, text);
        else throw DriverError("prefs set needs int, float or string, not " + kind);
        return json::object();
    }
    throw DriverError("prefs needs get, set, has or delete, not " + verb);
}

json ClockCommand(const DriverArgs& args) {
    const std::string& verb = args.Word(0, "clock utc|advance|offset");
    if (verb == "utc") {
        const auto utc = Clock::ParseIso8601(args.Word(1, "an ISO 8601 time"));
        if (!utc)
            throw DriverError("not an ISO 8601 time from " + std::to_string(Clock::FirstYear) + " to " +
                              std::to_string(Clock::LastYear) + ": " + args.words[1]);
        Clock::Set(*utc);
    } else if (verb == "advance") {
        const double by = args.Number(1, "seconds");
        if (std::fabs(by) > ClockStepLimit) throw DriverError("the clock cannot advance by " + args.words[1] + " seconds");
        Clock::Advance(std::chrono::seconds(std::llround(by)));
    } else if (verb == "offset") {
        const auto offset = Clock::ParseOffset(args.Word(1, "+HH:MM"));
        if (!offset) throw DriverError("not an offset +HH:MM: " + args.words[1]);
        Clock::SetLocalOffset(*offset);
    } else {
        throw DriverError("clock needs utc, advance or offset, not " + verb);
    }
    const auto local = Clock::LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.year, local.month, local.day, local.hour,
                  local.minute, local.second);
    return {{"utc", Clock::FormatIso8601(Clock::UtcNow())}, {"local", text}};
}

// Every object that passes, in tree order, active or not.
template <class Test>
json PathsOf(Test passes) {
    json paths = json::array();
    for (GameObject* object : World::Instance().AllObjects())
        if (passes(*object)) paths.push_back(PathOf(*object));
    return {{"paths", std::move(paths)}};
}

json LogCommand(const DriverArgs&) {
    json lines = json::array();
    for (auto& entry : Debug::TakeCaptured()) lines.push_back({{"type", ToString(entry.type)}, {"message", entry.message}});
    return {{"lines", std::move(lines)}};
}
}

const std::string& DriverArgs::Word(std::size_t index, const char* what) const {
    if (index >= words.size()) throw DriverError(std::string("missing ") + what);
    return words[index];
}

int DriverArgs::Int(std::size_t index, const char* what) const {
    const std::string& text = Word(index, what);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw DriverError(std::string("not ") + what + ": " + text);
    return value;
}

double DriverArgs::Number(std::size_t index, const char* what) const {
    const std::string& text = Word(index, what);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
            if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else if (c == '"') quoted = false;
            else word += c;
        } else if (c == '"') {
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

Driver::Driver(Game& game) : running(game) {
    AddCoreCommands();
    RegisterDataCommands(*this);
    RegisterCharacterCommands(*this);
    RegisterGachaCommands(*this);
    RegisterEconomyCommands(*this);
    RegisterCollectionCommands(*this);
    RegisterOutfitCommands(*this);
    AddInputCommands(*this, game);
}

void Driver::AddCommand(std::string name, Handler handler) { commands[std::move(name)] = std::move(handler); }

std::string Driver::Execute(std::string_view line) {
    // Ordered so that "ok" leads every answer.
    nlohmann::ordered_json answer;
    try {
        auto words = SplitCommandLine(line);
        if (words.empty()) throw DriverError("empty command");
        const auto command = commands.find(words.front());
        if (command == commands.end()) throw DriverError("unknown command: " + words.front());
        DriverArgs args;
        args.words.assign(words.begin() + 1, words.end());
        // Without the blanks around it, so a path typed in a script with CRLF lines still matches.
        const auto afterName = line.find_first_not_of(" \t\r", line.find(words.front()) + words.front().size());
        const auto last = line.find_last_not_of(" \t\r");
        args.rest = afterName == std::string_view::npos ? "" : std::string(line.substr(afterName, last + 1 - afterName));
        json fields = command->second(args);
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

void Driver::AddCoreCommands() {
    AddCommand("frames", [this](const DriverArgs& args) { return RunFrames(running, args.Int(0, "a frame count")); });
    AddCommand("wait", [this](const DriverArgs& args) {
        return RunFrames(running, std::ceil(args.Number(0, "seconds") / Game::FixedStep - 1e-6));
    });
    AddCommand("clock", ClockCommand);
    AddCommand("scene", [](const DriverArgs&) { return json{{"scene", SceneManager::ActiveSceneName()}}; });
    AddCommand("load-scene", [this](const DriverArgs& args) {
        auto operation = SceneManager::LoadSceneAsync(args.Word(0, "a scene name"));
        for (int i = 0; i < SceneLoadFrameLimit && !operation->isDone; ++i) running.RunFrame();
        if (!operation->isDone) throw DriverError("scene did not finish loading");
        return json{{"scene", SceneManager::ActiveSceneName()}};
    });
    AddCommand("find", [](const DriverArgs& args) {
        const std::string& name = args.Word(0, "a name");
        return PathsOf([&](const GameObject& object) { return object.name == name; });
    });
    AddCommand("find-component", [](const DriverArgs& args) {
        const std::string& type = args.Word(0, "a component type");
        return PathsOf([&](const GameObject& object) {
            return std::any_of(object.components().begin(), object.components().end(),
                               [&](auto& component) { return component->TypeName() == type; });
        });
    });
    AddCommand("roots", [](const DriverArgs&) {
        json scene = json::array(), survivors = json::array();
        for (auto& root : World::Instance().roots()) (root->keepAcrossLoads() ? survivors : scene).push_back(PathOf(*root));
        return json{{"scene", SceneManager::ActiveSceneName()}, {"roots", std::move(scene)}, {"survivors", std::move(survivors)}};
    });
    AddCommand("get", [](const DriverArgs& args) { return json{{"object", DescribeObject(RequireObject(args.rest))}}; });
    // The pictures loaded so far: the web build ships these up front and fetches the rest later.
    AddCommand("pictures", [](const DriverArgs&) { return json{{"pictures", Sprite::cachedPaths()}}; });
    AddCommand("prefs", PrefsCommand);
    AddCommand("log", LogCommand);
    AddCommand("quit", [this](const DriverArgs&) {
        quit = true;
        return json::object();
    });
}
