// A started data manager whose catalogue is replaced by a small pool of gacha props and
// colour variants (each shows one shipped picture), the game's art, a seeded random source,
// and an empty key-value store.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataDirFixture.h"
#include "data/Misc.h"
#include "platform/core/Random.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/PlayerPrefs.h"

class GachaFixture : public DataDirFixture {
protected:
    static constexpr const char* PrizePicture = "Props/Clothes/Upper/sailor_navy";

    void SetUp() override {
        DataDirFixture::SetUp();
        data = &StartDataManager();
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        PlayerPrefs::DeleteAll();
        Random::InitState(20261224);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        DataDirFixture::TearDown();
    }

    static PropData Prop(const std::string& id, EUnlockType type = EUnlockType::Gacha) {
        PropData prop;
        prop.Id = id;
        prop.UnlockType = type;
        prop.Category = "Hair/Bangs";
        prop.ResPath = PrizePicture;
        return prop;
    }
    static LumpRes Lump(const std::string& id, EUnlockType type = EUnlockType::Gacha) {
        LumpRes lump;
        lump.Id = id;
        lump.UnlockType = type;
        lump.ResPath = PrizePicture;
        return lump;
    }
    void SetCatalogue(std::vector<PropData> props, std::vector<LumpRes> lumps) {
        data->DataJsonPropDat.PropDataList = std::move(props);
        data->DataLumps.LumpList = std::move(lumps);
    }

    // Times the prop or colour variant was won; 0 when not owned.
    int CountsOwned(const std::string& id) const {
        for (const auto* list : {&data->DataUser.OwnedPropList, &data->DataUser.OwnedLumpList})
            for (const PropRecord& record : ItemsOf(*list))
                if (record.Id == id) return record.Count;
        return 0;
    }

    // Prizes won, each copy counted: a colour variant also counts its prop once it is new.
    int PrizesOwned() const {
        int count = 0;
        for (const PropRecord& record : ItemsOf(data->DataUser.OwnedLumpList)) count += record.Count;
        for (const PropRecord& record : ItemsOf(data->DataUser.OwnedPropList))
            if (std::none_of(ItemsOf(data->DataUser.OwnedLumpList).begin(), ItemsOf(data->DataUser.OwnedLumpList).end(),
                             [&](const PropRecord& lump) { return lump.Id->starts_with(*record.Id); }))
                count += record.Count;
        return count;
    }
    // The player record as stored.
    User StoredUser() const { return JsonRecord::Parse<User>(Misc::AesDecrypt(Read(data->UserDataPath))); }

    DataManager* data = nullptr;
};
