// Arrows at the two ends of a horizontal scroll view: each shows while cells lie past its end,
// and a tap glides the row on by the cells that fit. While they show, the view gives them room
// at both ends, so they never cover a cell; a cell switched on is brought whole into view.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class HorizontalLayoutGroup;
class ScrollRect;
class Toggle;

class ScrollArrows : public Component {
public:
    Ref<ScrollRect> View;
    Ref<GameObject> Back;
    Ref<GameObject> Forward;
    // Taken from each end of the view while the arrows show.
    float ArrowRoom = 34;
    float GlideSpeed = 12;

    // Glides the row back (-1) or on (+1) by the cells that fit in the view.
    void Page(int direction);

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowArrows(bool shown);
    void KeepWhole(const Toggle& chosen);
    // Glides the content's x there, kept within the row.
    void GlideTo(float x);
    const HorizontalLayoutGroup* Row() const;
    float ViewWidth() const;
    float ContentWidth() const;
    // The distance from one cell's start to the next.
    float Pitch() const;

    float fullInset = 0;
    bool arrowsShown = false;
    std::optional<float> target;
    Ref<Toggle> lastChosen;
};
