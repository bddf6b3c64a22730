/*
 * Turns an unlock type and the player's ledgers into two flags, listed and locked. Free kinds are
 * answered first, without touching DataManager. Answers that need a ledger reach it through
 * Data(), which throws while no manager exists.
 */
#include "data/Availability.h"

#include <algorithm>
#include <stdexcept>

#include "data/DataManager.h"

namespace {

const DataManager& Data() {
    if (!DataManager::Instance) throw std::logic_error("availability asked before the data manager woke");
    return *DataManager::Instance;
}

bool Holds(const NullableList<PropRecord>& records, const NullableString& id) {
    // A null id counts as not held, even if some record has no id either.
    return id && std::any_of(ItemsOf(records).begin(), ItemsOf(records).end(),
                             [&id](const PropRecord& record) { return record.Id == id; });
}

}  // namespace

bool Availability::IsUnlocked(const NullableString& Id, const NullableString& Name) {
    const auto& unlocked = ItemsOf(Data().DataUnlocked.UnlockedVideoItemList);
    // The list mixes ids and names, so one key equal to either is enough.
    return std::any_of(unlocked.begin(), unlocked.end(), [&](const std::string& key) { return key == Id || key == Name; });
}

Availability Availability::OfProp(EUnlockType type, const NullableString& Id, const NullableString& Name) {
    if (IsFreeUnlock(type)) return {true, false};
    switch (type) {
        // A coin prop missing from the unlock list gives {true, true}: listed and locked.
        case EUnlockType::Coin: return {true, !IsUnlocked(Id, Name)};
        case EUnlockType::Gacha:
        case EUnlockType::Sign:
        case EUnlockType::Video:
        case EUnlockType::Activity: return {Holds(Data().DataUser.OwnedPropList, Id), false};
        default: return {};
    }
}

Availability Availability::OfColour(const LumpRes& colour) {
    if (IsFreeUnlock(colour.UnlockType)) return {true, false};
    switch (colour.UnlockType) {
        case EUnlockType::Coin:
        case EUnlockType::Sign:
        case EUnlockType::Activity: return {true, false};
        case EUnlockType::Gacha: return {Holds(Data().DataUser.OwnedLumpList, colour.Id), false};
        case EUnlockType::Video: return {true, !IsUnlocked(colour.Id, colour.Name)};
        default: return {};
    }
}
