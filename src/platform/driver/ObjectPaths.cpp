/*
 * Translates between objects and their paths in both directions. FindByPath splits a pattern into
 * segments and has Matcher walk the world's tree with them, while PathOf climbs the parents and
 * writes one segment for each object. Both directions rest on Parse: a name is written plainly
 * only if Parse would read it back as a plain name. DescribeObject gathers an object's state, path
 * and screen place into one JSON answer.
 */
#include "platform/driver/ObjectPaths.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/driver/ScreenPlace.h"

namespace {
using Siblings = std::vector<std::unique_ptr<GameObject>>;

// The name is a view into the pattern's text, so that text must outlive the segment. The index has
// meaning for NameAt and Position only.
struct Segment {
    enum Kind { AnyLevels, Name, NameAt, Position } kind = Name;
    std::string_view name;
    std::size_t index = 0;
};

// True only when the whole text is a number that fits: "", "-1" and "2x" give false, and Parse
// then falls back to a plain name. After a false result the output may already be changed, so it
// must not be used.
bool ReadIndex(std::string_view text, std::size_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The part must not be empty, as its first and last characters are read; Split drops empty parts
// and Typable refuses empty names before calling.
Segment Parse(std::string_view part) {
    std::size_t index = 0;
    if (part == "**") return {Segment::AnyLevels, {}, 0};
    if (part.front() == '#' && ReadIndex(part.substr(1), index)) return {Segment::Position, {}, index};
    // For "Item[2]" the bracket is at 4 and the size is 7, so one character from 5 on, "2", is the
    // index. The last bracket counts: "A[1][2]" means the name "A[1]" with index 2. With no name
    // before the bracket, "[2]" is itself a name.
    if (const auto open = part.rfind('['); part.back() == ']' && open != std::string_view::npos && open > 0 &&
                                           ReadIndex(part.substr(open + 1, part.size() - open - 2), index))
        return {Segment::NameAt, part.substr(0, open), index};
    return {Segment::Name, part, 0};
}

// Runs of "**" mean what one does; folding them keeps the matcher's states few.
std::vector<Segment> Split(std::string_view path) {
    std::vector<Segment> segments;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // Empty parts are skipped, so "/A//B/" reads the same as "A/B".
        if (const auto part = path.substr(0, slash); !part.empty()) {
            const Segment segment = Parse(part);
            if (segment.kind != Segment::AnyLevels || segments.empty() || segments.back().kind != Segment::AnyLevels)
                segments.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return segments;
}

// Walks the tree once, carrying at each object the set of segments it may match next, so the
// work is at most the tree's size times the path's length however many "**" it holds.
class Matcher {
public:
    Matcher(const std::vector<Segment>& segments, std::vector<GameObject*>& found) : segments(segments), found(found) {}

    void Run() {
        std::vector<std::size_t> start;
        Add(start, 0);
        // Needs at least one segment, since adding state 0 reads it; FindByPath returns early for
        // an empty path.
        Visit(World::Instance().roots(), start);
    }

private:
    // A state inside "**" may also skip it: zero levels.
    void Add(std::vector<std::size_t>& states, std::size_t state) const {
        states.push_back(state);
        // One step ahead is enough, because Split never leaves two "**" in a row.
        if (segments[state].kind == Segment::AnyLevels && state + 1 < segments.size()) states.push_back(state + 1);
    }

    bool Matches(const Segment& segment, const GameObject& object, std::size_t position, std::size_t sameName) const {
        switch (segment.kind) {
            case Segment::Name: return object.name == segment.name;
            case Segment::NameAt: return sameName == segment.index && object.name == segment.name;
            case Segment::Position: return position == segment.index;
            case Segment::AnyLevels: break;
        }
        return false;
    }

    void Visit(const Siblings& siblings, const std::vector<std::size_t>& states) {
        const bool counts =
            std::any_of(states.begin(), states.end(), [&](auto s) { return segments[s].kind == Segment::NameAt; });
        std::unordered_map<std::string_view, std::size_t> named;
        std::vector<std::size_t> next;
        for (std::size_t position = 0; position < siblings.size(); ++position) {
            GameObject& object = *siblings[position];
            // Counted for every sibling, even one that matches nothing, or later indexes would
            // shift. The map's keys are views of the objects' names, so no name may change during
            // the walk.
            const std::size_t sameName = counts ? named[object.name]++ : 0;
            next.clear();
            bool reached = false;
            for (const std::size_t state : states) {
                if (segments[state].kind == Segment::AnyLevels) Add(next, state);
                else if (Matches(segments[state], object, position, sameName)) {
                    if (state + 1 == segments.size()) reached = true;
                    else Add(next, state + 1);
                }
            }
            // Added before its children are visited, so a parent comes ahead of its descendants.
            if (reached) found.push_back(&object);
            // With no state left nothing below can match, so the subtree is skipped.
            if (next.empty()) continue;
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            Visit(object.childList(), next);
        }
    }

    const std::vector<Segment>& segments;
    std::vector<GameObject*>& found;
};

// A name the path syntax reads back as itself.
bool Typable(std::string_view name) {
    // A slash would split the name into two segments, and a double quote groups words on a command
    // line. The empty check also guards the reads of the first and last characters below.
    if (name.empty() || name == "**" || name.find_first_of("/\"") != std::string_view::npos) return false;
    // The cast is needed because std::isspace is undefined for a negative char, as bytes beyond
    // ASCII may be.
    if (std::isspace(static_cast<unsigned char>(name.front())) || std::isspace(static_cast<unsigned char>(name.back())))
        return false;
    // Refuses names that look like other segments, such as "#3" or "Item[2]".
    return Parse(name).kind == Segment::Name;
}

std::string SegmentOf(const GameObject& object) {
    const Siblings& siblings = object.parent() ? object.parent()->childList() : World::Instance().roots();
    std::size_t position = 0, before = 0, same = 0;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        // Taken before this object itself is counted, so it is the number of equal names ahead of
        // it. Among Item, Box, Item the last has position 2, one before it and two in all, giving
        // "Item[1]"; Box stays "Box".
        if (siblings[i].get() == &object) position = i, before = same;
        same += siblings[i]->name == object.name;
    }
    if (!Typable(object.name)) return "#" + std::to_string(position);
    return same > 1 ? object.name + "[" + std::to_string(before) + "]" : object.name;
}

nlohmann::json Vec(Vector3 v) { return {v.x, v.y, v.z}; }
}

std::string PathOf(const GameObject& object) {
    return object.parent() ? PathOf(*object.parent()) + "/" + SegmentOf(object) : SegmentOf(object);
}

std::vector<GameObject*> FindByPath(std::string_view pattern) {
    const auto segments = Split(pattern);
    std::vector<GameObject*> found;
    if (!segments.empty()) Matcher(segments, found).Run();
    return found;
}

GameObject& RequireObject(std::string_view pattern) {
    const auto found = FindByPath(pattern);
    if (found.empty()) throw DriverError("no object at " + std::string(pattern));
    return *found.front();
}

nlohmann::json DescribeObject(const GameObject& object) {
    // First, as it lays the canvases out: a child stretched since the last frame shows its drawn rect.
    const auto place = FindScreenPlace(object);
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : object.childList()) children.push_back(child->name);
    nlohmann::json components = nlohmann::json::array();
    for (auto& component : object.components()) {
        // The type is set first, then the component adds its own fields to the same object.
        nlohmann::json state = {{"type", component->TypeName()}};
        component->Describe(state);
        components.push_back(std::move(state));
    }
    nlohmann::json description = {{"path", PathOf(object)},
                                  {"activeSelf", object.activeSelf()},
                                  {"activeInHierarchy", object.activeInHierarchy()},
                                  {"siblingIndex", object.GetSiblingIndex()},
                                  {"localPosition", Vec(object.transform.localPosition)},
                                  {"localScale", Vec(object.transform.localScale)},
                                  {"localRotation", object.transform.localRotation},
                                  {"position", Vec(object.position())},
                                  {"children", std::move(children)},
                                  {"components", std::move(components)}};
    // Both screen fields are absent, not null, when the object has no place on screen.
    if (place) {
        description["screenPoint"] = ToJson(place->point);
        description["screenRect"] = ToJson(place->rect);
    }
    return description;
}
