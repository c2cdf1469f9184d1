/*
 * Provides small components that hold plain fields behind getters and setters, so the track
 * templates can be instantiated over them and the tests can read the results directly. A separate
 * recorder collects log lines during its own lifetime.
 */
#pragma once
// Stand-ins for the interface widgets the timeline tracks animate.
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace TimelineFakes {

class FakeCanvasGroup : public Engine::Component {
public:
    float alpha = 1;
    [[nodiscard]] float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
};

// The start values matter to the tests: a preview that stops is expected to bring the sprite back
// to "default".
class FakeImage : public Engine::Component {
public:
    float fill = 1;
    Engine::Color color = Engine::Color::White();
    std::string sprite = "default";
    [[nodiscard]] float FillAmount() const { return fill; }
    void SetFillAmount(float value) { fill = value; }
    [[nodiscard]] Engine::Color GetColor() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
    [[nodiscard]] std::string GetSprite() const { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }
};

class FakeText : public Engine::Component {
public:
    std::string text = "authored";
    Engine::Color color = Engine::Color::Black();
    [[nodiscard]] std::string GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    [[nodiscard]] Engine::Color GetColor() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
};

// The listener captures this and the destructor removes it by its id, so a recorder has to stay
// where it was constructed and should not be copied.
class LogRecorder {
public:
    LogRecorder() {
        id_ = Engine::Log::AddListener([this](const Engine::LogLine& line) { lines.push_back(line); });
    }
    ~LogRecorder() { Engine::Log::RemoveListener(id_); }
    std::vector<Engine::LogLine> lines;

private:
    Engine::Log::ListenerId id_;
};

} // namespace TimelineFakes
