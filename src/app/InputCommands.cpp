#include "app/InputCommands.h"

#include <charconv>
#include <cmath>
#include <map>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/ObjectPaths.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
using nlohmann::json;

// A drag moves at most this far between frames, so it reads as a finger's motion.
constexpr float DragStepPixels = 20;

std::map<int, Vector2>& PointerPositions() {
    static std::map<int, Vector2> positions;
    return positions;
}

json Point(Vector2 p) { return json::array({p.x, p.y}); }

bool ParsePoint(const std::string& text, Vector2& out) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [xEnd, xError] = std::from_chars(begin, begin + comma, out.x);
    auto [yEnd, yError] = std::from_chars(begin + comma + 1, end, out.y);
    return xError == std::errc() && yError == std::errc() && xEnd == begin + comma && yEnd == end && std::isfinite(out.x) &&
           std::isfinite(out.y);
}

Vector2 Target(const std::string& pathOrPoint) {
    Vector2 point;
    if (ParsePoint(pathOrPoint, point)) return point;
    return ScreenPointOf(RequireObject(pathOrPoint));
}

int PointerId(const DriverArgs& args, std::size_t index) {
    return args.words.size() > index ? args.Int(index, "a pointer id") : Input::MousePointerId;
}

Vector2 HeldAt(int id) {
    const auto found = PointerPositions().find(id);
    if (found == PointerPositions().end() || !EventSystem::IsPointerDown(id))
        throw DriverError("pointer " + std::to_string(id) + " is not pressed");
    return found->second;
}
}

Vector2 ScreenPointOf(const GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) {
        Canvas::LayoutAll();
        return rt->ScreenCenter();
    }
    Camera* camera = Camera::main();
    if (!camera) throw DriverError("no camera shows " + PathOf(object));
    Vector2 world = object.position().xy();
    if (auto* collider = object.GetComponent<BoxCollider2D>()) {
        world = collider->WorldCenter();
    } else if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
        Vector2 low, high;
        if (renderer->WorldBounds(low, high)) world = (low + high) * 0.5f;
    }
    return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

void AddInputCommands(Driver& driver, Game& game) {
    driver.AddCommand("press", [&game](const DriverArgs& args) {
        const Vector2 at = Target(args.Word(0, "an object path or X,Y"));
        const int id = PointerId(args, 1);
        Input::PointerDown(id, at);
        PointerPositions()[id] = at;
        game.RunFrame();
        return json{{"at", Point(at)}, {"id", id}};
    });
    driver.AddCommand("drag", [&game](const DriverArgs& args) {
        const Vector2 by{static_cast<float>(args.Number(0, "DX")), static_cast<float>(args.Number(1, "DY"))};
        const int id = PointerId(args, 2);
        const Vector2 from = HeldAt(id);
        const int steps = std::max(1, static_cast<int>(std::ceil(by.Length() / DragStepPixels)));
        for (int step = 1; step <= steps; ++step) {
            const Vector2 at = from + by * (static_cast<float>(step) / steps);
            Input::PointerMove(id, at);
            PointerPositions()[id] = at;
            game.RunFrame();
        }
        return json{{"at", Point(PointerPositions()[id])}, {"id", id}};
    });
    driver.AddCommand("release", [&game](const DriverArgs& args) {
        const int id = PointerId(args, 0);
        const Vector2 at = HeldAt(id);
        Input::PointerUp(id, at);
        PointerPositions().erase(id);
        game.RunFrame();
        return json{{"at", Point(at)}, {"id", id}};
    });
    driver.AddCommand("tap", [&game](const DriverArgs& args) {
        // A path with spaces may be quoted, or typed as the rest of the line.
        const std::string& first = args.Word(0, "an object path or X,Y");
        const Vector2 at = Target(args.words.size() == 1 ? first : args.rest);
        Input::PointerDown(Input::MousePointerId, at);
        game.RunFrame();
        Input::PointerUp(Input::MousePointerId, at);
        game.RunFrame();
        return json{{"at", Point(at)}};
    });
    driver.AddCommand("pinch", [&game](const DriverArgs& args) {
        Gestures::onPinch().Invoke(static_cast<float>(args.Number(0, "a pinch delta in pixels")));
        game.RunFrame();
        return json::object();
    });
    driver.AddCommand("twist", [&game](const DriverArgs& args) {
        Gestures::onTwist().Invoke(static_cast<float>(args.Number(0, "a twist in degrees")));
        game.RunFrame();
        return json::object();
    });
    driver.AddCommand("key", [&game](const DriverArgs& args) {
        const std::string& name = args.Word(0, "a key name");
        const KeyCode key = Input::KeyFromName(name == "back" ? "Escape" : name);
        if (key == KeyCode::None)
            throw DriverError("unknown key " + name + " (Escape or back, Return, Backspace, Tab, Space, F11)");
        Input::KeyDown(key);
        game.RunFrame();
        Input::KeyUp(key);
        return json::object();
    });
    driver.AddCommand("type", [&game](const DriverArgs& args) {
        if (args.rest.empty()) throw DriverError("missing text to type");
        const auto words = args.words.size() == 1 ? args.words.front() : args.rest;
        Input::TypeText(words);
        game.RunFrame();
        return json{{"typed", words}};
    });
    driver.AddCommand("focus", [&game](const DriverArgs& args) {
        const std::string& state = args.Word(0, "lost or gained");
        if (state != "lost" && state != "gained") throw DriverError("focus needs lost or gained, not " + state);
        World::Instance().BroadcastFocus(state == "gained");
        game.RunFrame();
        return json{{"focus", state}};
    });
    driver.AddCommand("screenshot", [&game](const DriverArgs& args) {
        const std::string& file = args.Word(0, "a file name");
        game.Render();
        const auto shot = Graphics::CaptureScreen();
        const auto png = shot->EncodeToPNG();
        File::WriteAllBytes(file, std::vector<unsigned char>(png.begin(), png.end()));
        return json{{"file", file}, {"width", shot->width()}, {"height", shot->height()}};
    });
    driver.AddCommand("sounds", [](const DriverArgs&) {
        json playing = json::array();
        for (GameObject* object : World::Instance().AllObjects())
            for (AudioSource* source : object->GetComponents<AudioSource>())
                if (source->isPlaying() && source->clip) playing.push_back(source->clip->name());
        return json{{"played", Audio::TakePlayed()}, {"playing", std::move(playing)}};
    });
}
