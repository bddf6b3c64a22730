#pragma once

#include <stdexcept>
#include <string>

#include "data/JsonRecord.h"
#include "platform/Resources.h"

// Loads an asset record (ColorLump, EyeColorLump, Composition, Pose) by resource path,
// e.g. "ColorLumps/Skin/a" -> ColorLumps/Skin/a.json. A missing or invalid record is a content
// fault: the error names the path.
template <class T>
T LoadAssetRecord(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) throw std::runtime_error("asset record " + path + " is missing");
    try {
        return JsonRecord::Parse<T>(*text);
    } catch (const RecordReadError& error) {
        throw std::runtime_error("asset record " + path + " is not valid: " + error.what());
    }
}
