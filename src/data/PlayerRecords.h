#pragma once

#include <memory>
#include <string>
#include <utility>

#include "data/EUnlockType.h"
#include "data/Models.h"
#include "platform/io/Nullable.h"

// The player's own records: coins and held props, unlock lists, outfits.

struct PropRecord {
    NullableString Id;
    int Count = 0;
    EUnlockType UnlockType = EUnlockType::Free;

    PropRecord() = default;
    PropRecord(std::string id, EUnlockType unlockType) : Id(std::move(id)), Count(1), UnlockType(unlockType) {}

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Count", self.Count);
        field("UnlockType", self.UnlockType);
    }
};

struct User {
    int GachaCoin = 0;
    int SignDays = 0;
    int SignRound = 0;
    NullableList<PropRecord> OwnedPropList = std::vector<PropRecord>{};
    NullableList<PropRecord> OwnedLumpList = std::vector<PropRecord>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("GachaCoin", self.GachaCoin);
        field("SignDays", self.SignDays);
        field("SignRound", self.SignRound);
        field("OwnedPropList", self.OwnedPropList);
        field("OwnedLumpList", self.OwnedLumpList);
    }
};

struct UnlockedProp {
    NullableString Id;
    NullableString Name;
    int Count = 0;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Name", self.Name);
        field("Count", self.Count);
    }
};

struct Unlocked {
    NullableList<std::string> UnlockedVideoItemList = std::vector<std::string>{};
    NullableList<UnlockedProp> UnlockedGachaItemList = std::vector<UnlockedProp>{};
    NullableList<std::string> UnlockedActivityList = std::vector<std::string>{};
    NullableList<UnlockedProp> UnlockedActivityItemList = std::vector<UnlockedProp>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("UnlockedVideoItemList", self.UnlockedVideoItemList);
        field("UnlockedGachaItemList", self.UnlockedGachaItemList);
        field("UnlockedActivityList", self.UnlockedActivityList);
        field("UnlockedActivityItemList", self.UnlockedActivityItemList);
    }
};

// An outfit. Models are shared: an outfit changes by replacing a model, never by editing it.
struct Template {
    NullableList<std::shared_ptr<UnitModel>> UnitList = std::vector<std::shared_ptr<UnitModel>>{};
    std::shared_ptr<SkinModel> Skin;
    std::shared_ptr<EyeModel> Eye;
    std::shared_ptr<HairModel> Bang;
    std::shared_ptr<HairModel> Back;
    std::shared_ptr<HairModel> Other;
    std::shared_ptr<UpperModel> Upper;
    std::shared_ptr<LowerModel> Lower;
    std::shared_ptr<PantsModel> Pants;
    std::shared_ptr<DressModel> Dress;
    std::shared_ptr<OuterModel> Outer;
    std::shared_ptr<BackgroundModel> Background;

    // A copy with its own UnitList holding the same models.
    Template Clone() const { return *this; }
    // Dresses the body in this outfit; with a background image, shows the background too.
    // Returns the outfit as worn: a piece that cannot be shown is logged and left out, or for
    // skin, eyes, bangs and background replaced by the initial outfit's.
    Template Load(GameObject& body, GameObject* backgroundImage) const;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("UnitList", self.UnitList);
        field("Skin", self.Skin);
        field("Eye", self.Eye);
        field("Bang", self.Bang);
        field("Back", self.Back);
        field("Other", self.Other);
        field("Upper", self.Upper);
        field("Lower", self.Lower);
        field("Pants", self.Pants);
        field("Dress", self.Dress);
        field("Outer", self.Outer);
        field("Background", self.Background);
    }
};

struct TemplateLibrary {
    NullableList<Template> TemplateList = std::vector<Template>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("TemplateList", self.TemplateList);
    }
};
