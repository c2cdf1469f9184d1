#pragma once
// The player's custom-mode choice: the operands allowed on each side and whether a
// task may be turned around. Plain JSON under "Settings.CustomMode"; SaveChanges writes
// it, and the store is flushed with its next flush.
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/ICustomModeChoice.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::UI::CustomMode {

class CustomModeState final : public App::Problems::ICustomModeChoice {
public:
    static constexpr const char* Key = "Settings.CustomMode";

    struct State {
        std::vector<int> Operand1Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        std::vector<int> Operand2Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        bool SwipeOperands = true;

        void ReadJson(const Engine::Json::Value& object) {
            Engine::Json::Read(object, "Operand1Values", Operand1Values);
            Engine::Json::Read(object, "Operand2Values", Operand2Values);
            Engine::Json::Read(object, "SwipeOperands", SwipeOperands);
        }
        void WriteJson(Engine::Json::Value& object) const {
            Engine::Json::Write(object, "Operand1Values", Operand1Values);
            Engine::Json::Write(object, "Operand2Values", Operand2Values);
            Engine::Json::Write(object, "SwipeOperands", SwipeOperands);
        }
        friend bool operator==(const State&, const State&) = default;
    };

    // Why the choice cannot be played: a side with no number leaves no task to ask.
    // Empty when it can.
    [[nodiscard]] static std::string Problem(const State& state);

    // A missing state fails with an argument-null error "state".
    explicit CustomModeState(std::unique_ptr<State> state);

    // Reads "Settings.CustomMode"; a missing key gives the default choice (1 to 10 on
    // both sides, turning allowed). A broken text is kept under a backup key, reported,
    // and replaced by the default; so is a side with no number (that side only).
    [[nodiscard]] static std::shared_ptr<CustomModeState> Load();

    [[nodiscard]] const std::vector<int>& Operand1Values() const override { return state->Operand1Values; }
    [[nodiscard]] const std::vector<int>& Operand2Values() const override { return state->Operand2Values; }
    // The live lists, for the dialogs that edit them.
    [[nodiscard]] std::vector<int>& Operand1Values() { return state->Operand1Values; }
    [[nodiscard]] std::vector<int>& Operand2Values() { return state->Operand2Values; }
    [[nodiscard]] bool SwipeOperands() const override { return state->SwipeOperands; }
    void SetSwipeOperands(bool value) { state->SwipeOperands = value; }

    void SaveChanges();

private:
    std::unique_ptr<State> state;
};

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
