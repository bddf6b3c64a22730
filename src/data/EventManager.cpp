#include "data/EventManager.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {
// How a sender reads in the log: text as itself, scene things by name, anything else by its kind.
std::string DescribeSender(const std::any& sender) {
    if (auto* text = std::any_cast<std::string>(&sender)) return *text;
    if (auto* text = std::any_cast<const char*>(&sender)) return *text ? *text : "";
    if (auto* number = std::any_cast<int>(&sender)) return std::to_string(*number);
    if (auto* object = std::any_cast<GameObject*>(&sender)) return *object ? (*object)->name : "null";
    if (auto* component = std::any_cast<Component*>(&sender))
        return *component ? (*component)->gameObject()->name + " (" + (*component)->TypeName() + ")" : "null";
    return sender.has_value() ? sender.type().name() : "null";
}
}  // namespace

EventManager& EventManager::Instance() {
    static EventManager instance;
    return instance;
}

int EventManager::SubscribeCommonEvent(AJDelegate handler) {
    CommonEvent.push_back({nextSubscription, std::move(handler)});
    return nextSubscription++;
}

void EventManager::UnsubscribeCommonEvent(int id) {
    std::erase_if(CommonEvent, [id](const Subscription& s) { return s.id == id; });
}

void EventManager::RegisterNotice(const std::string& name, AJDelegate ajDelegate) { notices[name] = std::move(ajDelegate); }

void EventManager::SendNotice(const std::string& name, const std::any& sender, const std::vector<std::any>& args) {
    auto it = notices.find(name);
    if (it == notices.end()) {
        Debug::LogWarning("No notice of " + name);
        return;
    }
    // The handler may register its notice again, which would destroy it while it runs.
    const AJDelegate handler = it->second;
    if (handler) handler(sender, args);
}

void EventManager::NotifyCommonEvent(const std::any& sender, const std::vector<std::any>& args) {
    Debug::Log("Notify from " + DescribeSender(sender));
    // A handler may unsubscribe while the event runs; run the handlers present when it began.
    auto handlers = CommonEvent;
    for (auto& subscription : handlers)
        if (subscription.handler) subscription.handler(sender, args);
}
