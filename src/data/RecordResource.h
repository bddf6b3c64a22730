#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/io/JsonRecord.h"
#include "platform/io/Resources.h"

// Records shipped as resources: the catalogue ("Data/Props") and the asset records
// (ColorLump, EyeColorLump, Composition, Pose: "ColorLumps/Skin/a" -> ColorLumps/Skin/a.json).
// A missing or invalid one is a content fault; the error names the resource.

inline std::string LoadRecordText(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) throw std::runtime_error("resource " + path + " is missing");
    return *text;
}

template <class T>
T ParseRecordResource(const std::string& path, std::string_view text) {
    try {
        return JsonRecord::Parse<T>(text);
    } catch (const RecordReadError& error) {
        throw std::runtime_error("resource " + path + " is not a valid record: " + error.what());
    }
}

template <class T>
T LoadRecordResource(const std::string& path) {
    return ParseRecordResource<T>(path, LoadRecordText(path));
}
