// Plays clips in states switched by bool parameters: setting a parameter to a value that a
// transition listens for enters that transition's state and starts its clip from the start.
// A clip's timed events call the handlers bound to their names, each once per pass.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

class Animator : public Component {
public:
    float speed = 1;

    void AddState(std::string name, std::shared_ptr<AnimationClip> clip);
    // From any state: when `parameter` becomes `value`, go to `state`.
    void AddTransition(std::string parameter, bool value, std::string state);
    // Binds a method to the events of this name.
    void BindEvent(std::string functionName, std::function<void()> handler);

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void Play(const std::string& state);

    const std::string& currentState() const { return current; }
    float stateTime() const { return time; }
    bool isPlaying() const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    struct Transition {
        std::string parameter;
        bool value;
        std::string state;
    };

    void Sample(const AnimationClip& clip, float at);
    void FireEvents(const AnimationClip& clip, float after, float upTo);

    std::map<std::string, std::shared_ptr<AnimationClip>> states;
    std::vector<Transition> transitions;
    std::map<std::string, bool> parameters;
    std::map<std::string, std::function<void()>> handlers;
    std::string current;
    float time = 0;
    bool entered = false;  // events at time 0 fire once on entering
};
