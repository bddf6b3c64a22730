/*
 * Keeps two stacks of snapshots and moves one step at a time between them. A step normally enters
 * through Record; one taken before a change of body waits in `pending` until Settle, called on
 * each Update and before each Record, Undo and Redo, finds the new body dressed.
 */
#include "character/outfits/OutfitHistory.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/ModelSupport.h"
#include "platform/core/GameObject.h"

OutfitHistory* OutfitHistory::OfCurrentBody() {
    BodyController* controller = BodyController::Instance;
    GameObject* body = controller ? controller->Body.Get() : nullptr;
    return body ? body->GetComponent<OutfitHistory>() : nullptr;
}

void OutfitHistory::Record(OutfitSnapshot before) {
    // A waiting step is older than `before`, so it has to go in first.
    Settle();
    redoSteps.clear();
    undoSteps.push_back(std::move(before));
    if (undoSteps.size() > MaxSteps) undoSteps.pop_front();
}

void OutfitHistory::RecordOnceDressed(OutfitSnapshot before) {
    pending = std::move(before);
    Settle();
}

void OutfitHistory::Update() { Settle(); }

void OutfitHistory::Settle() {
    const BodyDecorator* decorator = ModelSupport::DecoratorOf(gameObject());
    if (!pending || !decorator || !decorator->IsDressed()) return;
    OutfitSnapshot before = std::move(*pending);
    // Must come before Record, which calls Settle again: a moved-from optional still counts as
    // filled.
    pending.reset();
    // Taken with the same reach, because snapshots that differ in WithStage never compare equal.
    if (OutfitSnapshot::Of(*gameObject(), before.WithStage) != before) Record(std::move(before));
}

bool OutfitHistory::CanStep() const {
    const BodyController* controller = BodyController::Instance;
    const BodyDecorator* decorator = ModelSupport::DecoratorOf(gameObject());
    return controller && controller->Body.Get() == gameObject() && decorator && decorator->IsDressed();
}

// A waiting step counts although Settle may yet drop it; Undo settles first and then asks again.
bool OutfitHistory::CanUndo() const { return (!undoSteps.empty() || pending) && CanStep(); }

bool OutfitHistory::CanRedo() const { return !redoSteps.empty() && CanStep(); }

bool OutfitHistory::Undo() {
    Settle();
    return CanUndo() && Step(undoSteps, redoSteps);
}

bool OutfitHistory::Redo() {
    Settle();
    return CanRedo() && Step(redoSteps, undoSteps);
}

bool OutfitHistory::Step(std::deque<OutfitSnapshot>& from, std::deque<OutfitSnapshot>& to) {
    GameObject& body = *gameObject();
    // Taken before the restore, which overwrites it, and with the step's own reach, so that going
    // back covers as much.
    OutfitSnapshot present = OutfitSnapshot::Of(body, from.back().WithStage);
    from.back().Restore(body);
    // Popped only after Restore, so a step whose restore throws stays where it was.
    from.pop_back();
    to.push_back(std::move(present));
    return true;
}

void OutfitHistory::PassTo(OutfitHistory& next) {
    next.undoSteps = std::move(undoSteps);
    next.redoSteps = std::move(redoSteps);
    next.pending = std::move(pending);
    // Moving leaves the deques in an unspecified state and `pending` filled, so all three are
    // emptied explicitly.
    undoSteps.clear();
    redoSteps.clear();
    pending.reset();
}

void OutfitHistory::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["UndoCount"] = undoSteps.size();
    out["RedoCount"] = redoSteps.size();
    out["CanUndo"] = CanUndo();
    out["CanRedo"] = CanRedo();
}
