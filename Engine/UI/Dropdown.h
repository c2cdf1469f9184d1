#pragma once
// A control that shows its chosen option and, when tapped, a list of all options
// under it (above it when there is no room below; a list too long for the canvas is
// shown as a grid of columns in its middle, under gridTopInset). Tapping an option chooses it and
// closes the list; tapping anywhere else closes the list without a change. The list
// lives on the top of its canvas while open, so nothing covers it.
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/Selectable.h"

#include <string>
#include <vector>

namespace Engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> captionText;  // shows the chosen option
    float itemHeight = 80.0f;
    float fontSize = 40.0f;
    Color listColor = Color::White();
    Color itemTextColor = Color::Black();
    Color highlightColor = Color::Rgb(0xD8E8FF);
    // Room at the top of the canvas that a long list's grid leaves free (a screen's title).
    float gridTopInset = 0.0f;
    // A grid for right-to-left readers: the first column at the right, the next ones to its left.
    bool gridFromTheRight = false;

    [[nodiscard]] const std::vector<std::string>& Options() const { return options_; }
    // Replaces the options; the value is kept when still in range, else 0 (or -1 without options).
    void SetOptions(std::vector<std::string> options);

    // The chosen option's index, -1 without options.
    [[nodiscard]] int Value() const { return value_; }
    // Chooses an option (clamped to the options); notifies when it changes.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    [[nodiscard]] Observable<int> OnValueChangedAsObservable() const { return onValueChanged_.AsObservable(); }

    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(blocker_); }
    void Show();
    void Hide();
    // The open list's option buttons in order (for tests and automation); empty when closed.
    [[nodiscard]] std::vector<SceneObject*> ItemObjects() const;

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);
    void RefreshCaption();

    std::vector<std::string> options_;
    int value_ = -1;
    Ref<SceneObject> blocker_;
    std::vector<Ref<SceneObject>> items_;
    Subject<int> onValueChanged_;
};

} // namespace Engine
