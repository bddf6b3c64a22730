// The analytics service: custom events with named parameters. The desktop service appends one
// JSON line per event to "analytics.jsonl" in the data folder ({"event", "time", "parameters"});
// the events sent are also kept until the driver asks for them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct AnalyticsEvent {
    std::string name;
    nlohmann::json parameters;
};

class Analytics {
public:
    // A file that cannot be written is logged; the game goes on.
    static void LogEvent(const std::string& name, nlohmann::json parameters);
    // The events sent since the last call.
    static std::vector<AnalyticsEvent> TakeSent();
};
