// Scenes by name. Loading happens at the end of the frame: every root not kept across loads is
// destroyed, then the scene's builder makes the new roots, which wake once all exist.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder build);
    static bool Exists(std::string_view name);

    static void LoadScene(std::string_view name);
    // The load runs over the next frames; a routine can wait for `isDone`.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& ActiveSceneName();

    // Called by the world at the end of each frame.
    static void ProcessPending();
    static void Reset();
};
