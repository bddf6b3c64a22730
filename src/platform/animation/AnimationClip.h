// A keyframed clip: curves on the transform of its object or of a child (by path), sprite
// changes, active-state changes and timed events that call a named method.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Sprite;

struct Keyframe {
    float time;
    float value;
};

enum class CurveProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Active };

struct AnimationCurve {
    std::string path;  // "" the animated object itself, else a descendant's path
    CurveProperty property = CurveProperty::PositionX;
    std::vector<Keyframe> keys;  // by time; values between keys are linear (Active steps)

    float Evaluate(float time) const;
};

struct SpriteKeyframe {
    float time;
    std::shared_ptr<Sprite> sprite;
};

// Swaps the sprite of a sprite renderer or image at the path.
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKeyframe> keys;
};

struct AnimationEvent {
    float time;
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<SpriteTrack> sprites;
    std::vector<AnimationEvent> events;
};
