#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A notice takes its sender (any object) and arguments (any objects).
using AJDelegate = std::function<void(const std::any& sender, const std::vector<std::any>& args)>;

// A bus of named notices plus one common event with many handlers.
class EventManager {
public:
    static EventManager& Instance();

    // Handlers of the common event run in subscription order; the id unsubscribes.
    int SubscribeCommonEvent(AJDelegate handler);
    void UnsubscribeCommonEvent(int id);

    // One handler per name; a later registration replaces the earlier one.
    void RegisterNotice(const std::string& name, AJDelegate ajDelegate);
    void SendNotice(const std::string& name, const std::any& sender, const std::vector<std::any>& args);
    void NotifyCommonEvent(const std::any& sender, const std::vector<std::any>& args);

private:
    EventManager() = default;

    struct Subscription {
        int id;
        AJDelegate handler;
    };
    std::vector<Subscription> CommonEvent;
    int nextSubscription = 1;
    std::map<std::string, AJDelegate> notices;
};
