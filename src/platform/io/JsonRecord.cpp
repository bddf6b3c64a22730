/*
 * Holds the non-template half of the mapping between JSON and records: plain values, error texts
 * and the guarded parse. ParseDocument checks the nesting and parses; the header's templates then
 * walk the document and call the ReadValue overloads here for single values. Each reader receives
 * a KeyPath, a chain of links to the enclosing values, so that a failure can name its place.
 */
#include "platform/io/JsonRecord.h"

#include <limits>

namespace JsonRecord {

namespace detail {

std::string KeyPath::Text() const {
    if (!parent) return "(document)";
    // The root has no name and adds nothing. The field "Path" in element 2 of "Files" reads
    // "Files[2].Path".
    std::string prefix = parent->parent ? parent->Text() : "";
    // A link without a key stands for a list element and is shown by its index.
    if (key) return prefix.empty() ? key : prefix + "." + key;
    return prefix + "[" + std::to_string(index) + "]";
}

void Fail(const KeyPath& at, std::string_view problem, const nlohmann::json& found) {
    throw RecordReadError("key \"" + at.Text() + "\": " + std::string(problem) + ", found " + found.type_name());
}

void FailOnUnknownKey(const nlohmann::json& object, const KeyPath& at, bool (*declared)(std::string_view)) {
    // Runs only after a record matched fewer keys than the object holds; the first undeclared key
    // is the one reported.
    for (const auto& [key, value] : object.items()) {
        if (declared(key)) continue;
        KeyPath unknown{&at, key.c_str(), 0};
        throw RecordReadError("key \"" + unknown.Text() + "\": not a field of this record");
    }
}

namespace {

template <class Int>
Int ReadInteger(const nlohmann::json& json, const KeyPath& at) {
    // A number written as 1.0 is a floating-point value to the parser and is refused, not rounded.
    if (json.is_number_integer()) {
        // Signed and unsigned JSON numbers both land in a 64-bit value before the range check.
        if (json.is_number_unsigned()) {
            auto value = json.get<std::uint64_t>();
            // For std::uint8_t, 255 passes and 300 falls through to the range error.
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(value);
        } else {
            auto value = json.get<std::int64_t>();
            // Negative numbers arrive here: -1 fits an int but lies below the minimum of
            // std::uint8_t.
            if (value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max())
                return static_cast<Int>(value);
        }
        Fail(at, "integer out of range", json);
    }
    Fail(at, "expected an integer", json);
}

}  // namespace

void ReadValue(nlohmann::json& json, int& out, const KeyPath& at) { out = ReadInteger<int>(json, at); }

void ReadValue(nlohmann::json& json, std::uint8_t& out, const KeyPath& at) { out = ReadInteger<std::uint8_t>(json, at); }

void ReadValue(nlohmann::json& json, bool& out, const KeyPath& at) {
    if (!json.is_boolean()) Fail(at, "expected true or false", json);
    out = json.get<bool>();
}

void ReadValue(nlohmann::json& json, std::string& out, const KeyPath& at) {
    if (!json.is_string()) Fail(at, "expected a string", json);
    // get_ref reaches the document's own string, so it can be moved; get would copy it.
    out = std::move(json.get_ref<std::string&>());
}

void ReadValue(nlohmann::json& json, NullableString& out, const KeyPath& at) {
    if (json.is_null()) {
        // An explicit null clears the field's default, whereas a missing key leaves it in place.
        out.reset();
        return;
    }
    if (!json.is_string()) Fail(at, "expected a string or null", json);
    out = std::move(json.get_ref<std::string&>());
}

nlohmann::ordered_json WriteValue(int value) { return value; }
nlohmann::ordered_json WriteValue(std::uint8_t value) { return value; }
nlohmann::ordered_json WriteValue(bool value) { return value; }
nlohmann::ordered_json WriteValue(const std::string& value) { return value; }
nlohmann::ordered_json WriteValue(const NullableString& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace detail

namespace {
// Brackets inside strings do not count; the parser judges everything else.
void CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open levels pass; opening the 65th throws.
            if (++depth > MaxNesting) throw RecordReadError("nested deeper than " + std::to_string(MaxNesting) + " levels");
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take this below zero; the parser then rejects the text.
            --depth;
        }
    }
}
}  // namespace

nlohmann::json ParseDocument(std::string_view text) {
    // Comes before the parser, so no document is built from text that is too deep.
    CheckNesting(text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Besides syntax errors the parser throws out_of_range for numbers no double holds.
        throw RecordReadError(std::string("not JSON: ") + error.what());
    }
}

}  // namespace JsonRecord
