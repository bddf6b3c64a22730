/*
 * Appends each event to the log file as one line of JSON and also keeps it in memory in
 * ServiceState, from where TakeSent hands it over.
 */
#include "platform/services/Analytics.h"

#include <fstream>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/services/ServiceState.h"

namespace {
std::vector<AnalyticsEvent>& Sent() { return ServiceState::Get().analytics; }
}  // namespace

void Analytics::LogEvent(const std::string& name, nlohmann::json parameters) {
    const std::string& root = Application::persistentDataPath();
    const std::string path = root + "/analytics.jsonl";
    const nlohmann::json line = {{"event", name}, {"time", Clock::FormatIso8601(Clock::UtcNow())}, {"parameters", parameters}};
    std::string problem;
    try {
        DataFolder::CheckFile(root, path);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        // Flushed at once so that a failed write shows here, while it can still be logged, and not
        // when the stream closes.
        if (!(out << line.dump() << '\n').flush()) problem = "the write failed";
    } catch (const IOError& error) {
        problem = error.what();
    }
    if (!problem.empty()) Debug::LogWarning("cannot append the analytics event " + name + " to " + path + ": " + problem);
    // Kept even when the file could not be written. The parameters are moved only now, as the line
    // above needed its own copy of them.
    Sent().push_back({name, std::move(parameters)});
}

std::vector<AnalyticsEvent> Analytics::TakeSent() { return std::exchange(Sent(), {}); }
