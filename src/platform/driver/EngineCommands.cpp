/*
 * Answers the driver's commands that concern the engine itself. RegisterEngineCommands puts each
 * handler into the registry under its name; a handler reads its arguments, calls the engine and
 * returns a JSON object. Bad input leaves a handler as a DriverError. The commands that look
 * objects up share PathsOf, and those that report native calls or toasts share RecordedSide.
 */
#include "platform/driver/EngineCommands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/driver/ObjectPaths.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"

namespace {
using nlohmann::json;

// A clock step in seconds the clock could never take, checked before it is rounded to an integer.
constexpr double ClockStepLimit = 1e12;

// The key is read before the verb is judged, so every form needs both words, and an unknown verb
// typed alone is reported as a missing key.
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
        // Stays null when the kind is none of the three below, so the answer still has both
        // fields.
        json value = nullptr;
        if (kind == "int") value = PlayerPrefs::GetInt(key);
        if (kind == "float") value = PlayerPrefs::GetFloat(key);
        if (kind == "string") value = PlayerPrefs::GetString(key);
        return {{"kind", kind}, {"value", value}};
    }
    if (verb == "set") {
        // set KEY int|float|string VALUE; a string value may contain spaces when quoted.
        const std::string& kind = args.Word(2, "int, float or string");
        // Read ahead of the kind check, so a missing value is reported the same way for every
        // kind; the number readers then parse the same word again.
        const std::string& text = args.Word(3, "a value");
        if (kind == "int") PlayerPrefs::SetInt(key, args.Int(3, "an int value"));
        else if (kind == "float") PlayerPrefs::SetFloat(key, args.Float(3, "a float value"));
        else if (kind == "string") PlayerPrefs::SetString(key, text);
        else throw DriverError("prefs set needs int, float or string, not " + kind);
        return json::object();
    }
    throw DriverError("prefs needs get, set, has or delete, not " + verb);
}

// Each form changes the clock and then falls through to the shared answer, which shows the time
// after the change in UTC and in local time.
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
        // std::llround has no defined result for a value beyond its integer type, so the size is
        // checked first. Number has already refused infinities and NaN, which leaves this one
        // comparison to do; negative steps within the limit pass.
        if (std::fabs(by) > ClockStepLimit) throw DriverError("the clock cannot advance by " + args.words[1] + " seconds");
        // Rounds to whole seconds with halves away from zero: 1.5 advances by 2, -1.5 by -2 and
        // 0.4 by nothing.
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
    // Made an array at once, so a search that finds nothing answers [] and not null.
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

// The cast gives null both when no native side is installed and when the installed one is of
// another type, so the one check covers both.
RecordingNativeSide& RecordedSide() {
    auto* side = dynamic_cast<RecordingNativeSide*>(NativeSide::Installed());
    if (!side) throw DriverError("this run's native side does not record its calls");
    return *side;
}

json NativeCommand(const DriverArgs&) {
    json calls = json::array();
    for (auto& call : RecordedSide().TakeCalls()) {
        json entry{{"method", call.method}, {"args", call.arguments}};
        // A call without a result leaves the field out, which keeps it distinct from a call that
        // returned an empty one.
        if (call.result) entry["result"] = *call.result;
        calls.push_back(entry);
    }
    return json{{"calls", calls}};
}

json ToastsCommand(const DriverArgs&) { return json{{"toasts", RecordedSide().TakeToasts()}}; }

json AnalyticsCommand(const DriverArgs&) {
    json events = json::array();
    for (auto& event : Analytics::TakeSent()) events.push_back({{"event", event.name}, {"parameters", event.parameters}});
    return json{{"events", events}};
}
}  // namespace

// Call it once for a registry: a second call throws at the first name, since Add refuses
// duplicates.
void RegisterEngineCommands(CommandRegistry& commands) {
    commands.Add("clock", ClockCommand);
    // The lambdas spell out json because a bare braced list gives no return type to deduce.
    commands.Add("scene", [](const DriverArgs&) { return json{{"scene", SceneManager::ActiveSceneName()}}; });
    commands.Add("find", [](const DriverArgs& args) {
        const std::string& name = args.Word(0, "a name");
        // Capturing by reference is enough here, as PathsOf finishes its walk before the handler
        // returns.
        return PathsOf([&](const GameObject& object) { return object.name == name; });
    });
    commands.Add("find-component", [](const DriverArgs& args) {
        const std::string& type = args.Word(0, "a component type");
        return PathsOf([&](const GameObject& object) {
            // Stops at the first component of the type, so an object holding two of them is listed
            // once.
            return std::any_of(object.components().begin(), object.components().end(),
                               [&](auto& component) { return component->TypeName() == type; });
        });
    });
    commands.Add("roots", [](const DriverArgs&) {
        json scene = json::array(), survivors = json::array();
        // The roots go into two lists, but PathOf numbers them among all the roots. With two roots
        // named Item, the first of them kept across loads, the survivors show Item[0] and the
        // scene shows Item[1].
        for (auto& root : World::Instance().roots()) (root->keepAcrossLoads() ? survivors : scene).push_back(PathOf(*root));
        return json{{"scene", SceneManager::ActiveSceneName()}, {"roots", std::move(scene)}, {"survivors", std::move(survivors)}};
    });
    // Takes the rest of the line and not the first word, so a path with spaces in it needs no
    // quotes. When several objects match, the first in tree order is described.
    commands.Add("get", [](const DriverArgs& args) { return json{{"object", DescribeObject(RequireObject(args.rest))}}; });
    // The pictures loaded so far: the web build ships these up front and fetches the rest later.
    commands.Add("pictures", [](const DriverArgs&) { return json{{"pictures", Sprite::cachedPaths()}}; });
    commands.Add("prefs", PrefsCommand);
    commands.Add("log", LogCommand);
    commands.Add("native", NativeCommand);
    commands.Add("toasts", ToastsCommand);
    commands.Add("analytics", AnalyticsCommand);
}
