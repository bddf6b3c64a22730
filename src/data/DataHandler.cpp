/*
 * Joins catalogue and player record: a catalogue entry of the asked category is added once for
 * each owned record with its id, and the result is then reversed.
 */
#include "data/DataHandler.h"

#include "data/DataManager.h"

std::vector<PropData> DataHandler::HandleUserData(std::string_view category) {
    std::vector<PropData> owned;
    const DataManager* data = DataManager::Instance;
    if (!data || !data->DataUser.OwnedPropList) return owned;
    for (const PropData& entry : ItemsOf(data->DataJsonPropDat.PropDataList)) {
        if (entry.Category != category) continue;
        for (const PropRecord& record : *data->DataUser.OwnedPropList)
            if (record.Id == entry.Id) owned.push_back(entry);
    }
    return {owned.rbegin(), owned.rend()};
}
