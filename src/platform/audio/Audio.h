// The audio device (SDL_mixer; SDL's dummy driver headless, with the same code) and the record
// of the clips played, which the driver reports.
#pragma once

#include <string>
#include <vector>

class Audio {
public:
    // False, logged, when there is no sound device; sources then stay silent.
    static bool Open();
    static void Close();
    static bool isOpen();

    static void RecordPlayed(const std::string& clipName);
    // Names of the clips started since the last call.
    static std::vector<std::string> TakePlayed();
};
