/*
 * Turns driver commands into pointer, key, text, gesture and focus input for the running game, and
 * captures pictures and sound state. Input commands feed the event in and then run at least one
 * frame, so the game has reacted before the answer is written. Press, drag, drag-to and release
 * share a map of pointer positions: a press must come first, drags update the entry, and release
 * removes it. Targets are given as a screen point or as an object path, which is resolved to a
 * point when the command runs.
 */
#include "app/InputCommands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/driver/ObjectPaths.h"
#include "platform/driver/ScreenPlace.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ScreenPng.h"
#include "screens/game/UIGame.h"

namespace {
using nlohmann::json;

// A drag moves at most this far between frames, so it reads as a finger's motion.
constexpr float DragStepPixels = 20;
// Far beyond any screen; a longer drag would only run frames for nothing (or overflow the step count).
constexpr float DragLimitPixels = 100000;

// Where each pointer pressed by a command was last put, keyed by pointer id. Drags start from here
// and release lets go here.
std::map<int, Vector2>& PointerPositions() {
    static std::map<int, Vector2> positions;
    return positions;
}

bool ParsePoint(const std::string& text, Vector2& out) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [xEnd, xError] = std::from_chars(begin, begin + comma, out.x);
    auto [yEnd, yError] = std::from_chars(begin + comma + 1, end, out.y);
    // Both numbers must use up their whole part, so "10,20px" or "1,2,3" is no point and is tried
    // as an object path. The finite check is needed because from_chars also accepts "nan" and
    // "inf". On false, out may already be partly written.
    return xError == std::errc() && yError == std::errc() && xEnd == begin + comma && yEnd == end && std::isfinite(out.x) &&
           std::isfinite(out.y);
}

// The point a pointer command aims at; for an object also its path and bounds, for the answer.
json Aim(const std::string& pathOrPoint, Vector2& point) {
    // The point form is tried first, so an object whose name reads as two numbers cannot be
    // reached by that bare name.
    if (ParsePoint(pathOrPoint, point)) return {{"at", ToJson(point)}};
    const GameObject& object = RequireObject(pathOrPoint);
    const auto place = FindScreenPlace(object);
    if (!place) throw DriverError("no camera shows " + PathOf(object));
    point = place->point;
    return {{"at", ToJson(point)}, {"rect", ToJson(place->rect)}, {"object", PathOf(object)}};
}

int PointerId(const DriverArgs& args, std::size_t index) {
    return args.words.size() > index ? args.Int(index, "a pointer id") : Input::MousePointerId;
}

// "PATH-or-X,Y [ID]": a path with spaces may be quoted, or typed as the rest of the line, then
// a last word that is a whole number is the pointer id.
std::pair<std::string, int> TargetAndPointer(const DriverArgs& args) {
    const std::string& first = args.Word(0, "an object path or X,Y");
    // The parsed word rather than the rest of the line, which would still hold the quotes around a
    // quoted path.
    if (args.words.size() == 1) return {first, Input::MousePointerId};
    const std::string& last = args.words.back();
    int id = 0;
    if (auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), id);
        error != std::errc() || end != last.data() + last.size())
        return {args.rest, Input::MousePointerId};
    // With two words a final number is the id: "press Button 2" presses Button with pointer 2,
    // while an object named "Button 2" needs quotes.
    if (args.words.size() == 2) return {first, id};
    // Cuts the id and the blanks before it: "My Big Button 2" gives "My Big Button" and 2. Blanks
    // inside the path stay as typed.
    std::string target = args.rest.substr(0, args.rest.find_last_of(" \t"));
    target.erase(target.find_last_not_of(" \t") + 1);
    return {target, id};
}

Vector2 HeldAt(int id) {
    const auto found = PointerPositions().find(id);
    // The map alone is not enough: tap lifts the mouse pointer without touching the map, so an
    // entry can outlast its press.
    if (found == PointerPositions().end() || !EventSystem::IsPointerDown(id))
        throw DriverError("pointer " + std::to_string(id) + " is not pressed");
    return found->second;
}

// Moves a held pointer in finger-sized steps, a frame each; answers where it ends.
json DragBy(Game& game, int id, Vector2 by) {
    const Vector2 from = HeldAt(id);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(by.Length() <= DragLimitPixels))
        throw DriverError("a drag moves at most " + std::to_string(static_cast<int>(DragLimitPixels)) + " pixels");
    // A 50 pixel drag takes 3 steps of about 16.7 pixels; a drag of zero still takes one step and
    // one frame.
    const int steps = std::max(1, static_cast<int>(std::ceil(by.Length() / DragStepPixels)));
    for (int step = 1; step <= steps; ++step) {
        // Measured from the start instead of added up, so rounding does not accumulate and the
        // last step covers the whole distance.
        const Vector2 at = from + by * (static_cast<float>(step) / steps);
        Input::PointerMove(id, at);
        PointerPositions()[id] = at;
        game.RunFrame();
    }
    return {{"at", ToJson(PointerPositions()[id])}, {"id", id}};
}

// A picture replaces a regular file only: never a device, a pipe or a folder, even through a link.
const std::string& PictureFile(const DriverArgs& args) {
    const std::string& file = args.Word(0, "a file name");
    std::error_code error;
    // status follows links, so the type is the target's. Using the error code overload, a path
    // that cannot be examined yields another type and is refused here instead of throwing a
    // filesystem error.
    if (const auto kind = std::filesystem::status(file, error).type();
        kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found)
        throw DriverError("a screenshot goes to a new or regular file, and " + file + " is neither");
    return file;
}
}

// The handlers keep a reference to game, so it must outlive the registry.
void RegisterInputCommands(CommandRegistry& commands, Game& game) {
    commands.Add("press", [&game](const DriverArgs& args) {
        const auto [target, id] = TargetAndPointer(args);
        Vector2 at;
        // Aimed before the pointer goes down, so a target that fails leaves nothing pressed.
        json answer = Aim(target, at);
        Input::PointerDown(id, at);
        PointerPositions()[id] = at;
        game.RunFrame();
        answer["id"] = id;
        return answer;
    });
    commands.Add("drag", [&game](const DriverArgs& args) {
        const Vector2 by{args.Float(0, "DX"), args.Float(1, "DY")};
        const int id = PointerId(args, 2);
        return DragBy(game, id, by);
    });
    commands.Add("drag-to", [&game](const DriverArgs& args) {
        const auto [target, id] = TargetAndPointer(args);
        Vector2 to;
        json answer = Aim(target, to);
        // The target is aimed at once, so an object that moves during the drag is not followed.
        // The drag's "at" replaces the aimed one, while "rect" and "object" stay. From 100,200 to
        // 160,280 is 100 pixels, hence 5 frames.
        answer.update(DragBy(game, id, to - HeldAt(id)));
        return answer;
    });
    commands.Add("release", [&game](const DriverArgs& args) {
        const int id = PointerId(args, 0);
        // Throws for a pointer that is not held, before any state changes.
        const Vector2 at = HeldAt(id);
        Input::PointerUp(id, at);
        PointerPositions().erase(id);
        game.RunFrame();
        return json{{"at", ToJson(at)}, {"id", id}};
    });
    commands.Add("tap", [&game](const DriverArgs& args) {
        // A path with spaces may be quoted, or typed as the rest of the line.
        const std::string& first = args.Word(0, "an object path or X,Y");
        Vector2 at;
        // Every word belongs to the target here, as tap takes no pointer id: "tap Button 2" looks
        // for "Button 2", unlike press.
        json answer = Aim(args.words.size() == 1 ? first : args.rest, at);
        Input::PointerDown(Input::MousePointerId, at);
        // A frame between down and up lets the game see the press before the release.
        game.RunFrame();
        Input::PointerUp(Input::MousePointerId, at);
        game.RunFrame();
        return answer;
    });
    commands.Add("pinch", [&game](const DriverArgs& args) {
        // Raises the gesture event directly; no pointers are pressed or moved.
        Gestures::onPinch().Invoke(args.Float(0, "a pinch delta in pixels"));
        game.RunFrame();
        return json::object();
    });
    commands.Add("twist", [&game](const DriverArgs& args) {
        Gestures::onTwist().Invoke(args.Float(0, "a twist in degrees"));
        game.RunFrame();
        return json::object();
    });
    // A key, or a chord of Ctrl and Shift with one (Ctrl+Shift+Z): held down together for a frame.
    commands.Add("key", [&game](const DriverArgs& args) {
        const std::string& name = args.Word(0, "a key name");
        std::vector<KeyCode> keys;
        std::string_view rest = name;
        // Peels off one modifier per pass: "Ctrl+Shift+Z" leaves "Z". A plus sign at the very end
        // is not a separator and stays in the key name.
        for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus + 1 < rest.size();
             rest.remove_prefix(plus + 1)) {
            const std::string_view modifier = rest.substr(0, plus);
            if (modifier != "Ctrl" && modifier != "Shift")
                throw DriverError("unknown modifier " + std::string(modifier) + " (Ctrl, Shift)");
            keys.push_back(modifier == "Ctrl" ? KeyCode::LeftControl : KeyCode::LeftShift);
        }
        const KeyCode key = Input::KeyFromName(rest == "back" ? "Escape" : rest);
        if (key == KeyCode::None)
            throw DriverError("unknown key " + name +
                              " (Escape or back, Return, Backspace, Tab, Space, Y, Z, F11, with Ctrl+ or Shift+)");
        keys.push_back(key);
        // Nothing is pressed until the whole chord has been checked, so a bad name leaves no
        // modifier held. The modifiers come first in the list and are thus down before the key.
        for (KeyCode held : keys) Input::KeyDown(held);
        game.RunFrame();
        for (KeyCode held : keys) Input::KeyUp(held);
        return json::object();
    });
    commands.Add("type", [&game](const DriverArgs& args) {
        if (args.rest.empty()) throw DriverError("missing text to type");
        // A single word is taken without its quotes; several are taken from the line as typed,
        // with their spacing kept.
        const auto words = args.words.size() == 1 ? args.words.front() : args.rest;
        Input::TypeText(words);
        game.RunFrame();
        return json{{"typed", words}};
    });
    commands.Add("focus", [&game](const DriverArgs& args) {
        const std::string& state = args.Word(0, "lost or gained");
        if (state != "lost" && state != "gained") throw DriverError("focus needs lost or gained, not " + state);
        World::Instance().BroadcastFocus(state == "gained");
        game.RunFrame();
        return json{{"focus", state}};
    });
    commands.Add("screenshot", [&game](const DriverArgs& args) {
        const std::string& file = PictureFile(args);
        // False means the screen already showed this picture; the file is written either way.
        const bool drawn = game.Render();
        File::WriteAllBytes(file, ScreenPng::Encode());
        return json{{"file", file}, {"width", Screen::width}, {"height", Screen::height}, {"drawn", drawn}};
    });
    commands.Add("frame-skip", [](const DriverArgs& args) {
        // Without a word the setting stays as it is and is only reported.
        if (!args.words.empty()) {
            const std::string& state = args.Word(0, "on or off");
            if (state != "on" && state != "off") throw DriverError("frame-skip takes on or off, not " + state);
            Graphics::SkipUnchangedFrames(state == "on");
        }
        const Graphics::FrameCounts counts = Graphics::TakeFrameCounts();
        return json{{"skip", Graphics::skipsUnchangedFrames()}, {"drawn", counts.drawn}, {"skipped", counts.skipped}};
    });
    commands.Add("screenshot-hd", [](const DriverArgs& args) {
        const std::string& file = PictureFile(args);
        // These checks come after the file check and before the capture, so no picture is made
        // that could not be saved.
        if (!UIGame::OffersHd()) throw DriverError("this build makes no HD pictures");
        Camera* camera = Camera::main();
        if (!camera) throw DriverError("no main camera to take an HD picture with");
        const BandedPicture::Png picture = UIGame::CaptureCameraHd(*camera);
        File::WriteAllBytes(file, std::vector<unsigned char>(picture.bytes.begin(), picture.bytes.end()));
        return json{{"file", file}, {"width", picture.width}, {"height", picture.height}};
    });
    commands.Add("sounds", [](const DriverArgs&) {
        json playing = json::array();
        for (GameObject* object : World::Instance().AllObjects())
            for (AudioSource* source : object->GetComponents<AudioSource>())
                if (source->isPlaying() && source->clip) playing.push_back(source->clip->name());
        return json{{"played", Audio::TakePlayed()}, {"playing", std::move(playing)}};
    });
}
