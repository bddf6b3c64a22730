// The undo and redo steps of one body's outfit. A step holds the snapshot from before a player
// action; undoing it puts that snapshot back and keeps the present one for redoing. A cleared
// body hands its steps on to the body that replaces it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "character/outfits/OutfitSnapshot.h"
#include "platform/core/Component.h"

class OutfitHistory : public Component {
public:
    // The oldest step goes once a body holds this many.
    static constexpr std::size_t MaxSteps = 100;

    // The history of the body controller's current body; none while there is none.
    static OutfitHistory* OfCurrentBody();

    // A new step from before an action; the steps that could be redone are gone.
    void Record(OutfitSnapshot before);
    // A step from before the body was replaced by this one, kept once this body wears its
    // outfit and only when that differs.
    void RecordOnceDressed(OutfitSnapshot before);
    bool CanUndo() const;
    bool CanRedo() const;
    // Each answers whether a step was taken; only the current body's history takes one.
    bool Undo();
    bool Redo();
    // The steps go on with `next`, the body that replaces this one.
    void PassTo(OutfitHistory& next);

    std::size_t UndoCount() const { return undoSteps.size(); }
    std::size_t RedoCount() const { return redoSteps.size(); }

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    // Keeps the step waiting for this body's start, once it has started.
    void Settle();
    // Its body has started, wearing its outfit, and is the current body.
    bool CanStep() const;
    bool Step(std::deque<OutfitSnapshot>& from, std::deque<OutfitSnapshot>& to);

    std::deque<OutfitSnapshot> undoSteps;
    std::deque<OutfitSnapshot> redoSteps;
    std::optional<OutfitSnapshot> pending;
};
