/*
 * Runs one ASTC support query through a replaceable platform detector and logs the outcome.
 * UseDetector has to come before the component's Start for the query to reach a detector.
 */
#include "Multiplication/Diagnostics/ASTCSupportDetector.h"

#include "Engine/Core/Log.h"
#include "Multiplication/Analytics/AppAnalytics.h"

#include <stdexcept>

namespace Hollowpine::Multiplication::Diagnostics {
namespace {

std::shared_ptr<IGraphicApiDetector>& Detector() {
    static std::shared_ptr<IGraphicApiDetector> detector;
    return detector;
}

} // namespace

void ASTCSupportDetector::UseDetector(std::shared_ptr<IGraphicApiDetector> detector) { Detector() = std::move(detector); }

void ASTCSupportDetector::RequestASTCSupportDetection(std::function<void(bool)> callback) {
    try {
        // The local copy keeps the detector alive through the call even if UseDetector replaces it
        // meanwhile.
        auto detector = Detector();
        // Thrown to share the handler below with a detector's own failures; with no detector, the
        // callback is not called.
        if (!detector) throw std::runtime_error("no graphics detector on this platform");
        detector->DetectGraphicApi([callback = std::move(callback)](bool supportsAEP) {
            Analytics::AppAnalytics::Workflow::LogInformation(
                std::string("Is ASTC supported: ") + (supportsAEP ? "True" : "False"), "ASTCSupportDetector");
            if (callback) callback(supportsAEP);
        });
    } catch (const std::exception& error) {
        Engine::Log::Information(std::string("[ASTCSupportDetector]: ") + error.what());
    }
}

void ASTCSupportDetector::Start() {
    RequestASTCSupportDetection([](bool) {});
}

} // namespace Hollowpine::Multiplication::Diagnostics
