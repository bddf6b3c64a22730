/*
 * Builds the prize pool from the catalogue, draws from it and counts what the player has won. The
 * pool is a copy made in the constructor, while the counter reads the player's owned lists anew on
 * each call.
 */
#include "economy/gacha/GachaLibrary.h"

#include <set>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/Streategy.h"
#include "platform/core/Random.h"

namespace {
constexpr int CollectionSize = 292;
constexpr std::size_t PropIdLength = 6;

// Callers rule out an empty list first, since a count of 0 leaves no index to pick.
int Pick(std::size_t count) { return Random::Range(0, static_cast<int>(count)); }
}

GachaLibrary::GachaLibrary() : PropsTotal(CollectionSize) {
    if (!DataManager::Instance) return;
    for (const PropData& prop : ItemsOf(DataManager::Instance->DataJsonPropDat.PropDataList))
        if (prop.UnlockType == EUnlockType::Gacha) PropDataArray.push_back(prop);
}

PropRecord GachaLibrary::GetRandomly() const {
    if (PropDataArray.empty()) throw std::logic_error("the gacha pool holds no prop");
    const PropData& prop = PropDataArray[static_cast<std::size_t>(Pick(PropDataArray.size()))];
    const std::string id = prop.Id.value_or("");
    const std::vector<LumpRes> variants = Streategy::SelectLumps(id);
    // A prop without variants is itself the prize; otherwise the record carries the variant's own
    // id and unlock type.
    if (variants.empty()) return PropRecord(id, prop.UnlockType);
    const LumpRes& variant = variants[static_cast<std::size_t>(Pick(variants.size()))];
    return PropRecord(variant.Id.value_or(""), variant.UnlockType);
}

std::string GachaLibrary::CalculateRepateRate() const {
    int props = 0, lumps = 0;
    std::set<std::string> lumpProps;
    if (DataManager::Instance) {
        const User& user = DataManager::Instance->DataUser;
        for (const PropRecord& record : ItemsOf(user.OwnedPropList))
            if (record.UnlockType == EUnlockType::Gacha) ++props;
        for (const PropRecord& record : ItemsOf(user.OwnedLumpList))
            if (record.UnlockType == EUnlockType::Gacha) {
                ++lumps;
                lumpProps.insert(record.Id.value_or("").substr(0, PropIdLength));
            }
    }
    // One is taken off for each prop with variants, so its own entry and its first variant count
    // once. With 3 props and 4 variants of 2 props, 3 + 4 - 2 gives "5/292".
    return std::to_string(props + lumps - static_cast<int>(lumpProps.size())) + "/" + std::to_string(PropsTotal);
}
