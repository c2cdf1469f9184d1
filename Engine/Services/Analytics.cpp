#include "Engine/Services/IAnalyticsService.h"

#include <memory>

namespace Engine {
namespace {

class NullAnalyticsService final : public IAnalyticsService {
public:
    void SetCollectionEnabled(bool) override {}
    void SetUserId(const std::string&) override {}
    void LogEvent(const std::string&, const EventProperties&) override {}
};

std::shared_ptr<IAnalyticsService>& Installed() {
    static std::shared_ptr<IAnalyticsService> service;
    return service;
}

} // namespace

IAnalyticsService& Analytics::Service() {
    static NullAnalyticsService none;
    auto& service = Installed();
    return service ? *service : none;
}

// Replacing the service may destroy the old one, so references from Service() must not be kept
// across this call.
void Analytics::SetService(std::shared_ptr<IAnalyticsService> service) { Installed() = std::move(service); }

} // namespace Engine
