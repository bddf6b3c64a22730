#pragma once

#include "data/EUnlockType.h"
#include "data/LumpRes.h"
#include "platform/io/Nullable.h"

// Whether the player may see and use a prop or a colour, from its unlock type and the ledgers
// of DataManager. The menus, the colour box and the models all ask here.
struct Availability {
    bool Listed = false;  // shown at all
    bool Locked = false;  // shown, but must be bought (props) or unlocked by video (colours) first

    // A prop in a menu: free ones always; coin ones always, locked until bought; the rest only
    // once owned.
    static Availability OfProp(EUnlockType type, const NullableString& Id, const NullableString& Name);
    template <class Entry>
    static Availability OfProp(const Entry& entry) {
        return OfProp(entry.UnlockType, entry.Id, entry.Name);
    }
    // A colour in the colour box: gacha ones only once owned; video ones always, locked until
    // unlocked; every other kind always. The colour box has no coin lock.
    static Availability OfColour(const LumpRes& colour);

    // Bought with coins or unlocked by video: the unlock list holds the id or the name.
    static bool IsUnlocked(const NullableString& Id, const NullableString& Name);
};
