/*
 * Declares the records that DataManager fills from the catalogue resources at start-up. Each
 * record has a static Visit that hands its fields, one by one with their names, to a callback, so
 * the field list is written once and the callback decides what to do with it. Self is a template
 * parameter, which lets the same Visit take const and mutable records. A field left out of Visit
 * stays unknown to the callback, so a new member needs a line there too.
 */
#pragma once

#include <memory>

#include "data/ESignItemCategory.h"
#include "data/EUnlockType.h"
#include "data/LumpRes.h"
#include "data/Models.h"
#include "data/PropFieldGroups.h"
#include "platform/io/Nullable.h"

// The read-only catalogue shipped with the game ("Data/Summary", "Data/Items",
// "Data/Props", "Data/Lumps", "Data/SignItems").

// Display entry of a prop that is won or granted rather than offered.
struct PropData : PropFields {
    NullableString ResPath;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        // This Visit hides the one in PropFields, so the shared fields must be visited explicitly.
        // The callback is passed on as an lvalue, not forwarded, because it is called again right
        // after.
        PropFields::Visit(self, field);
        field("ResPath", self.ResPath);
    }
};

// Both bases bring a Visit of their own, so without the one below the name would be ambiguous. It
// joins the two field sets, the common prop fields first.
struct EyeData : PropData, EyeFields {
    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        PropData::Visit(self, field);
        EyeFields::Visit(self, field);
    }
};

// Built like EyeData: one flat record whose fields come from two bases, each visited in turn.
struct OuterData : PropData, OuterFields {
    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        PropData::Visit(self, field);
        OuterFields::Visit(self, field);
    }
};

// The three lists start out empty rather than null. DataHandler::HandleUserData searches
// PropDataList alone, so an entry kept in the eye or outer list is not found through it.
struct JsonPropData {
    NullableList<PropData> PropDataList = std::vector<PropData>{};
    NullableList<EyeData> EyeDataList = std::vector<EyeData>{};
    NullableList<OuterData> OuterDataList = std::vector<OuterData>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("PropDataList", self.PropDataList);
        field("EyeDataList", self.EyeDataList);
        field("OuterDataList", self.OuterDataList);
    }
};

struct SecItem {
    NullableString NormalSprite;
    NullableString PressSprite;
    // Given no starting list here, unlike the lists in Props, so code that reads it must allow for
    // null.
    NullableList<LumpRes> ColorLumps;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("NormalSprite", self.NormalSprite);
        field("PressSprite", self.PressSprite);
        field("ColorLumps", self.ColorLumps);
    }
};

struct FirItem {
    NullableString Sprite;
    NullableList<SecItem> SecItems;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Sprite", self.Sprite);
        field("SecItems", self.SecItems);
    }
};

// Root of a three-level tree: each FirItem holds SecItems, and each SecItem holds its own colours
// in ColorLumps.
struct Items {
    NullableList<FirItem> FirItems;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("FirItems", self.FirItems);
    }
};

// Models are held by shared pointer, so copying a list shares its models instead of cloning them,
// and a model lives on while someone still holds it.
template <class Model>
using ModelList = NullableList<std::shared_ptr<Model>>;

// DataManager::CreateDic stores the addresses of the UnitModel lists in this record. Assigning new
// contents to the record keeps those addresses valid; destroying or replacing the object itself
// would leave them dangling.
struct Props {
    ModelList<SkinModel> SkinList = std::vector<std::shared_ptr<SkinModel>>{};
    ModelList<UnitModel> BrowList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<EyeModel> EyeList = std::vector<std::shared_ptr<EyeModel>>{};
    ModelList<UnitModel> MouthList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> FDecorationList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> CheekList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> GlassesList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<HairModel> BangsList = std::vector<std::shared_ptr<HairModel>>{};
    ModelList<HairModel> BackList = std::vector<std::shared_ptr<HairModel>>{};
    ModelList<HairModel> OtherList = std::vector<std::shared_ptr<HairModel>>{};
    ModelList<UpperModel> UpperList = std::vector<std::shared_ptr<UpperModel>>{};
    ModelList<LowerModel> LowerList = std::vector<std::shared_ptr<LowerModel>>{};
    ModelList<PantsModel> PantsList = std::vector<std::shared_ptr<PantsModel>>{};
    ModelList<DressModel> DressList = std::vector<std::shared_ptr<DressModel>>{};
    ModelList<OuterModel> OuterList = std::vector<std::shared_ptr<OuterModel>>{};
    ModelList<UnitModel> SocksList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> ShoesList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> EarList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> HeadList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> NeckList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> HandList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> MonsterList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<UnitModel> TailList = std::vector<std::shared_ptr<UnitModel>>{};
    ModelList<DecorationModel> AnimalList = std::vector<std::shared_ptr<DecorationModel>>{};
    ModelList<DecorationModel> GoodsList = std::vector<std::shared_ptr<DecorationModel>>{};
    ModelList<DecorationModel> FoodList = std::vector<std::shared_ptr<DecorationModel>>{};
    ModelList<DecorationModel> BoxList = std::vector<std::shared_ptr<DecorationModel>>{};
    ModelList<DecorationModel> LetterList = std::vector<std::shared_ptr<DecorationModel>>{};
    ModelList<BackgroundModel> BackgroundList = std::vector<std::shared_ptr<BackgroundModel>>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        // The names repeat the member names exactly. A list added above needs its line here as
        // well, or it keeps its empty starting value when the record is read.
        field("SkinList", self.SkinList);
        field("BrowList", self.BrowList);
        field("EyeList", self.EyeList);
        field("MouthList", self.MouthList);
        field("FDecorationList", self.FDecorationList);
        field("CheekList", self.CheekList);
        field("GlassesList", self.GlassesList);
        field("BangsList", self.BangsList);
        field("BackList", self.BackList);
        field("OtherList", self.OtherList);
        field("UpperList", self.UpperList);
        field("LowerList", self.LowerList);
        field("PantsList", self.PantsList);
        field("DressList", self.DressList);
        field("OuterList", self.OuterList);
        field("SocksList", self.SocksList);
        field("ShoesList", self.ShoesList);
        field("EarList", self.EarList);
        field("HeadList", self.HeadList);
        field("NeckList", self.NeckList);
        field("HandList", self.HandList);
        field("MonsterList", self.MonsterList);
        field("TailList", self.TailList);
        field("AnimalList", self.AnimalList);
        field("GoodsList", self.GoodsList);
        field("FoodList", self.FoodList);
        field("BoxList", self.BoxList);
        field("LetterList", self.LetterList);
        field("BackgroundList", self.BackgroundList);
    }
};

// Holds the same LumpRes type as SecItem::ColorLumps, but as one flat list in a record of its own.
struct Lumps {
    NullableList<LumpRes> LumpList = std::vector<LumpRes>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("LumpList", self.LumpList);
    }
};

struct SignItem {
    NullableString Id;
    NullableString Name;
    // The plain number and enum members get starting values because they would otherwise be
    // indeterminate in a default-constructed entry. Such an entry is of category Coin, with value
    // 0 and round 0.
    int Value = 0;
    ESignItemCategory Category = ESignItemCategory::Coin;
    int Round = 0;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Name", self.Name);
        field("Value", self.Value);
        field("Category", self.Category);
        field("Round", self.Round);
    }
};

// Wraps the list in a record, so that it is visited by name like the fields of the other catalogue
// roots.
struct SignItems {
    NullableList<SignItem> SignItemList = std::vector<SignItem>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("SignItemList", self.SignItemList);
    }
};
