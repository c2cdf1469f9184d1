#pragma once
// The analytics service the game reports its use to: events with string parameters.
#include "Engine/Services/EventProperties.h"

#include <memory>
#include <string>

namespace Engine {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // One event; the parameters keep their order.
    virtual void LogEvent(const std::string& name, const EventProperties& parameters) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, EventProperties{}); }
};

// The service in use. Until one is installed events go nowhere.
class Analytics {
public:
    [[nodiscard]] static IAnalyticsService& Service();
    static void SetService(std::shared_ptr<IAnalyticsService> service);
};

} // namespace Engine
