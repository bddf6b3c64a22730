#pragma once

#include <optional>
#include <string>
#include <vector>

// Stored records keep JSON null apart from an empty value: a null string is "not set",
// and a list the document sets to null stays null until game code fills it.
using NullableString = std::optional<std::string>;

template <class T>
using NullableList = std::optional<std::vector<T>>;

// Game code reads a null list as an empty one instead of crashing on it.
template <class T>
const std::vector<T>& ItemsOf(const NullableList<T>& list) {
    static const std::vector<T> empty;
    return list ? *list : empty;
}

// Game code that adds to a list that was read as null starts it empty.
template <class T>
std::vector<T>& EnsureList(NullableList<T>& list) {
    if (!list) list.emplace();
    return *list;
}
