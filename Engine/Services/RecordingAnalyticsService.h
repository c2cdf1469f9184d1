#pragma once
// An analytics service that keeps every event in memory, for tests.
#include "Engine/Services/IAnalyticsService.h"

#include <string>
#include <vector>

namespace Engine {

class RecordingAnalyticsService final : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        EventProperties parameters;
    };

    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name, const EventProperties& parameters) override {
        events.push_back({name, parameters});
    }
    using IAnalyticsService::LogEvent;

    // The events of that name, in order.
    [[nodiscard]] std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> found;
        for (const auto& event : events)
            if (event.name == name) found.push_back(event);
        return found;
    }

    std::vector<Event> events;
    std::string userId;
    bool collectionEnabled = false;
};

} // namespace Engine
