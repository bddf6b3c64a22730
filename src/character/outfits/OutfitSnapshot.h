// What one body wears and what its menus record as chosen, kept as deep copies so that no later
// change of a live outfit can reach it; with the stage's background when the change it stands
// before reached every body (a background, a collection slot, a random outfit, an outfit code).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/AssetRecords.h"
#include "data/PlayerRecords.h"

class GameObject;

// An outfit whose models are copies of the given one's: the two share nothing.
Template DeepCopyOf(const Template& outfit);

struct OutfitSnapshot {
    Template Outfit;
    std::map<std::string, int> SelectedProps;
    std::shared_ptr<EyeModel> LastEye;
    ColorLump CurrentLump;
    // A snapshot of the whole stage holds its background (none when the stage had none).
    bool WithStage = false;
    std::shared_ptr<BackgroundModel> StageBackground;

    // The body's outfit and records; with `withStage`, the stage's background as well.
    static OutfitSnapshot Of(GameObject& body, bool withStage);
    // Dresses the current body as the snapshot says and gives its records back; a snapshot of
    // the stage shows its background again and hands it to every body's outfit. The body keeps
    // the stage's background otherwise.
    void Restore(GameObject& body) const;

    friend bool operator==(const OutfitSnapshot& a, const OutfitSnapshot& b);
};
