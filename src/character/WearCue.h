// The stage's answer to a prop put on: a few sparkles twinkle over the worn piece, and when the
// body's pieces drawn over it hide most of it (a top under a long cape), the piece shows through
// them twice, so the player sees where it went. The bodies themselves are never touched. One
// cue at a time; it removes itself when done.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SpriteRenderer;

class WearCue : public Component {
public:
    static constexpr float SparkleSeconds = 0.7f;
    static constexpr float ShowThroughSeconds = 1.2f;
    // Under this share of its picture in sight, a piece counts as hidden.
    static constexpr float HiddenShare = 0.25f;

    // Starts the cue for the slot of the body just dressed, ending the one before.
    static void Show(GameObject& body, GameObject& slot);
    // Ends the running cue at once (before a picture is taken).
    static void Finish();

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Sparkle {
        Ref<GameObject> star;
        float delay, size;
    };
    // A copy of one of the hidden piece's pictures drawn over the cover, following it.
    struct Ghost {
        Ref<SpriteRenderer> source, copy;
    };

    float age = 0;
    float shown = 1;
    std::vector<std::string> covering;
    std::vector<Sparkle> sparkles;
    std::vector<Ghost> ghosts;
};
