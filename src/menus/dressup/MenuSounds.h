// The menus' sound effects. A tap that runs several menu steps would otherwise start the same
// effect over itself, so most steps play only while no effect sounds.
#pragma once

#include <string>

namespace MenuSounds {
void Play(const std::string& effect);
void PlayUnlessPlaying(const std::string& effect);

// While one lives, menu steps play nothing: the tabs that unfolding switches on stay silent.
class Hush {
public:
    Hush();
    ~Hush();
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;
};
}
