// The program around the world: start-up, the frame loop and the window.
#pragma once

#include "app/CommandLine.h"

class Game {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;

    explicit Game(Options options);
    // Chooses folders and resources, opens the store and loads the "Start" scene.
    void Start();
    void RunFrame(float deltaTime = FixedStep);
    void RunFrames(int count);
    // The interactive loop; returns the process exit code.
    int RunWindow();

    const Options& options() const { return settings; }

private:
    Options settings;
};

// The resource folder beside the executable (build tree) or under its install prefix.
std::string FindResourceRoot();
