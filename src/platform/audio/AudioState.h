// What the audio module keeps while the engine runs: whether the device is open, what it played
// and the loaded clips, which go before the device they were decoded for.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSlots.h"

struct AudioState {
    static AudioState& Get() { return EngineSlots::Running(EngineSlots::audio); }

    bool open = false;
    std::vector<std::string> played;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
