// Keeps the part of the doll being dressed in view while the menus are out. It moves and zooms
// the stage's camera, never the bodies: the slot of the open category on the current body is
// framed in the free area the menus leave (minus a band for the colour box, which it places at
// the free area's top or bottom, away from the slot). Folded in, in full screen, or for a
// category without a slot, the camera glides back to where it stood.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Camera;
class RectTransform;

class StageFocus : public Component {
public:
    // The screen area the unfolded menus leave to the stage; the colour boxes stand in it.
    Ref<RectTransform> FreeArea;
    // Kept between the slot and the free area's edges, in reference units.
    float Margin = 24;
    // Glides this much of the way each second (exponentially).
    float GlideRate = 10;
    // The camera zooms out at most this far.
    float MinZoom = 0.5f;

    struct Pose {
        Vector2 position;
        float orthographicSize = 0;
    };

    // Puts the camera where it stands with the menus folded for the lifetime of this object, so
    // a picture taken through it frames the whole stage.
    class HomeView {
    public:
        explicit HomeView(Camera& camera);
        ~HomeView();
        HomeView(const HomeView&) = delete;
        HomeView& operator=(const HomeView&) = delete;

    private:
        Camera& camera;
        Pose kept;
    };

    const Pose& Home() const { return home; }
    const Pose& Target() const { return target; }
    // Whether the colour boxes stand at the free area's top (else at its bottom).
    bool BoxesOnTop() const { return boxesOnTop; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    // What the framing depends on; the camera is aimed anew only when it changes.
    std::string FocusKey() const;
    void Aim();
    void PlaceColorBoxes(bool onTop);

    Pose home;
    Pose target;
    bool boxesOnTop = false;
    std::string aimedFor;
};
