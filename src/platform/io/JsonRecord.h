#pragma once

// Strict JSON mapping of the game's records, driven by each record's `Visit` field list.
//
// Reading builds the record with its defaults and sets every key present. The whole read
// fails with a RecordReadError naming the key when the text is not JSON, a key is not a
// field of the record, a value has the wrong kind, an int does not fit, or null is given
// for an int, bool or enumeration. Enumerations are integers; any int is accepted.
// Strings, lists and models may be null; a null list stays null. Inside a list, elements
// that are strings or plain records may not be null (the game has no use for such holes);
// a model element may.
//
// Text nested deeper than MaxNesting arrays and objects fails before it is parsed, so no
// document costs more than its length.
//
// Writing emits every field in declared order, nulls included; a model is written with
// the fields of its actual class.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/io/Nullable.h"

class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonRecord {

namespace detail {

// Where the reader is, rendered into text only when a read fails.
struct KeyPath {
    const KeyPath* parent = nullptr;
    const char* key = nullptr;
    std::size_t index = 0;

    std::string Text() const;
};

[[noreturn]] void Fail(const KeyPath& at, std::string_view problem, const nlohmann::json& found);

template <class T>
concept Record = std::is_class_v<T> && requires(T& record) {
    T::Visit(record, [](const char*, auto&) {});
};

void ReadValue(nlohmann::json& json, int& out, const KeyPath& at);
void ReadValue(nlohmann::json& json, std::uint8_t& out, const KeyPath& at);
void ReadValue(nlohmann::json& json, bool& out, const KeyPath& at);
void ReadValue(nlohmann::json& json, std::string& out, const KeyPath& at);
void ReadValue(nlohmann::json& json, NullableString& out, const KeyPath& at);
template <class E>
requires std::is_enum_v<E>
void ReadValue(nlohmann::json& json, E& out, const KeyPath& at);
template <class T>
void ReadValue(nlohmann::json& json, NullableList<T>& out, const KeyPath& at);
template <class Model>
void ReadValue(nlohmann::json& json, std::shared_ptr<Model>& out, const KeyPath& at);
template <Record T>
void ReadValue(nlohmann::json& json, T& out, const KeyPath& at);

template <class E>
requires std::is_enum_v<E>
void ReadValue(nlohmann::json& json, E& out, const KeyPath& at) {
    int value = 0;
    ReadValue(json, value, at);
    out = static_cast<E>(value);
}

template <class T>
void ReadValue(nlohmann::json& json, NullableList<T>& out, const KeyPath& at) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (!json.is_array()) Fail(at, "expected an array or null", json);
    std::vector<T> items(json.size());
    for (std::size_t i = 0; i < items.size(); ++i) ReadValue(json[i], items[i], KeyPath{&at, nullptr, i});
    out = std::move(items);
}

template <class Model>
void ReadValue(nlohmann::json& json, std::shared_ptr<Model>& out, const KeyPath& at) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    auto model = std::make_shared<Model>();
    ReadValue(json, *model, at);
    out = std::move(model);
}

void FailOnUnknownKey(const nlohmann::json& object, const KeyPath& at, bool (*declared)(std::string_view));

template <Record T>
bool Declares(std::string_view key) {
    bool found = false;
    T probe;
    T::Visit(probe, [&](const char* name, auto&) { found = found || key == name; });
    return found;
}

template <Record T>
void ReadValue(nlohmann::json& json, T& out, const KeyPath& at) {
    if (!json.is_object()) Fail(at, "expected an object", json);
    std::size_t matched = 0;
    T::Visit(out, [&](const char* key, auto& field) {
        auto it = json.find(key);
        if (it == json.end()) return;
        ++matched;
        ReadValue(*it, field, KeyPath{&at, key, 0});
    });
    if (matched != json.size()) FailOnUnknownKey(json, at, &Declares<T>);
}

nlohmann::ordered_json WriteValue(int value);
nlohmann::ordered_json WriteValue(std::uint8_t value);
nlohmann::ordered_json WriteValue(bool value);
nlohmann::ordered_json WriteValue(const std::string& value);
nlohmann::ordered_json WriteValue(const NullableString& value);
template <class E>
requires std::is_enum_v<E> nlohmann::ordered_json WriteValue(E value);
template <class T>
nlohmann::ordered_json WriteValue(const NullableList<T>& list);
template <class Model>
nlohmann::ordered_json WriteValue(const std::shared_ptr<Model>& model);
template <Record T>
nlohmann::ordered_json WriteValue(const T& record);

template <class E>
requires std::is_enum_v<E> nlohmann::ordered_json WriteValue(E value) { return static_cast<std::underlying_type_t<E>>(value); }

template <class T>
nlohmann::ordered_json WriteValue(const NullableList<T>& list) {
    if (!list) return nullptr;
    auto array = nlohmann::ordered_json::array();
    for (const auto& item : *list) array.push_back(WriteValue(item));
    return array;
}

template <class Model>
nlohmann::ordered_json WriteValue(const std::shared_ptr<Model>& model) {
    return model ? model->ToJson() : nlohmann::ordered_json(nullptr);
}

template <Record T>
nlohmann::ordered_json WriteValue(const T& record) {
    auto object = nlohmann::ordered_json::object();
    T::Visit(record, [&](const char* key, const auto& field) { object[key] = WriteValue(field); });
    return object;
}

}  // namespace detail

// Reads a parsed document into a fresh record of type T. Strings are moved out of the
// document, so pass one you no longer need.
template <class T>
T Read(nlohmann::json document) {
    T record;
    detail::ReadValue(document, record, detail::KeyPath{});
    return record;
}

// Far above any record of the game (a saved collection is 6 levels deep).
inline constexpr int MaxNesting = 64;

nlohmann::json ParseDocument(std::string_view text);

// Reads JSON text into a fresh record of type T.
template <class T>
T Parse(std::string_view text) {
    return Read<T>(ParseDocument(text));
}

template <class T>
nlohmann::ordered_json Write(const T& record) {
    return detail::WriteValue(record);
}

// The record as hand-readable JSON text.
template <class T>
std::string Text(const T& record) {
    return Write(record).dump(2);
}

}  // namespace JsonRecord
