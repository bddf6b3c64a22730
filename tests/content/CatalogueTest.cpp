// The whole built catalogue, read with the game's own record readers, checked for the
// consistency the game relies on: ids, slot paths, resource paths, prizes and the calendar.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/AssetRecords.h"
#include "data/CatalogueRecords.h"
#include "data/PlayerRecords.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"

#include "ShapeMask.h"

namespace {

// Picks which check ProblemWith runs on a path: Sprite reads a PNG header, PlainColour looks the
// path up in a fixed set, and the other kinds parse a record in RecordProblem.
enum class Kind { Sprite, Composition, ColorLump, EyeColorLump, Pose, PlainColour };

// The plain-colour backgrounds the background model paints instead of loading a sprite.
const std::set<std::string>& PlainColourBackgrounds() {
    // Built once on the first call and handed out by reference afterwards. The numbers are listed
    // because they have gaps: 31 and 33 are absent, so decorate_background_31 named as a plain
    // colour is reported.
    static const std::set<std::string> paths = [] {
        std::set<std::string> all;
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, 32, 34, 35, 36, 37, 38})
            all.insert("Props/Decorations/Background/decorate_background_" + std::to_string(n));
        return all;
    }();
    return paths;
}

// A missing resource throws the same RecordReadError that RecordProblem catches, so there it
// becomes a line of the report. SetUpTestSuite and MaskOf do not catch it, so there it ends the
// work at once.
template <class Record>
Record ReadResource(const std::string& path) {
    const auto text = Resources::LoadText(path);
    if (!text) throw RecordReadError("no text resource");
    return JsonRecord::Parse<Record>(*text);
}

// Why `path` is not a resource of `kind`, or empty when it is.
std::string ProblemWith(Kind kind, const NullableString& path);

// Looks only at the start of the file: the signature and the size. A picture damaged further on
// passes here, and whether it really loads is left to the tests that call Sprite::Load.
std::string SpriteProblem(const std::string& path) {
    const auto file = Resources::Resolve(path, ".png");
    if (!file) return "no PNG";
    std::ifstream in(*file, std::ios::binary);
    // 24 bytes reach just past the size in a PNG: 8 of signature, 8 of chunk length and name, then
    // 4 of width at offset 16 and 4 of height at offset 20.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file shorter than 24 bytes leaves the stream failed, so it is refused here and the size is
    // never taken from the zeroed rest of the buffer.
    if (!in || std::memcmp(head.data(), signature, 8) != 0) return "not a PNG";
    // PNG numbers are stored high byte first: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. A
    // value with its top bit set comes out negative, which the test below refuses together with
    // zero.
    const auto big = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    if (big(16) <= 0 || big(20) <= 0) return "an empty picture";
    return "";
}

// Calls back into ProblemWith for the sprites a record names, which is why that function is
// declared ahead. The recursion stops after one step, since it only asks about Kind::Sprite and
// that never comes back here.
std::string RecordProblem(Kind kind, const std::string& path) {
    // Only RecordReadError is turned into a problem text. Any other exception passes through and
    // fails the running test.
    try {
        switch (kind) {
            case Kind::Composition: {
                const auto sprites = ItemsOf(ReadResource<Composition>(path).Sprites);
                // Checked apart from the loop, because an empty list would pass the loop without a
                // single check.
                if (sprites.empty()) return "a composition without sprites";
                for (const auto& sprite : sprites)
                    if (auto problem = ProblemWith(Kind::Sprite, sprite); !problem.empty()) return sprite + ": " + problem;
                return "";
            }
            case Kind::Pose: {
                const auto pose = ReadResource<Pose>(path);
                // All three layers are required, as a null path is itself a problem. The loop goes
                // over pointers so the layers are not copied, and it stops at the first bad one.
                for (const auto* sprite : {&pose.Base, &pose.Line, &pose.Subline})
                    if (auto problem = ProblemWith(Kind::Sprite, *sprite); !problem.empty()) return "pose layer: " + problem;
                return "";
            }
            // The parsed record is dropped: being readable as this type is the whole check.
            case Kind::ColorLump: ReadResource<ColorLump>(path); return "";
            case Kind::EyeColorLump: ReadResource<EyeColorLump>(path); return "";
            // Sprite and PlainColour end up here only if a caller goes round ProblemWith, which
            // answers both before it calls this function.
            default: return "not a record kind";
        }
    } catch (const RecordReadError& error) {
        return error.what();
    }
}

// A null or empty path counts as a problem, so a caller with an optional path must test it first,
// as CheckModelResources does with a unit's Color.
std::string ProblemWith(Kind kind, const NullableString& path) {
    if (!path || path->empty()) return "no path";
    if (kind == Kind::Sprite) return SpriteProblem(*path);
    if (kind == Kind::PlainColour) return PlainColourBackgrounds().count(*path) ? "" : "not a plain-colour background";
    return RecordProblem(kind, *path);
}

// The resource kind a model's ResType names for its ResPath.
Kind KindOfResType(const NullableString& resType) {
    // The names are matched exactly, including case.
    static const std::map<std::string, Kind> kinds{{"Sprite", Kind::Sprite},
                                                   {"Composition", Kind::Composition},
                                                   {"ColorLump", Kind::ColorLump},
                                                   {"Color", Kind::PlainColour}};
    // A null or unknown ResType is treated as a sprite here. That does not hide a wrong name,
    // because EveryCategoryHoldsItsOwnProps compares ResType with the list its category allows.
    const auto it = kinds.find(resType.value_or(""));
    return it == kinds.end() ? Kind::Sprite : it->second;
}

// One row ties together the places that must agree on a category: the ids of its props, the list
// they are stored in, the menu tab and the slot.
struct Category {
    // Starts the id of every prop in the category. Its two digits are also menu positions: "12" is
    // FirItems[1], SecItems[2].
    const char* code;
    // Must equal the name Props::Visit passes for the list.
    const char* list;
    // The Category text each prop carries and, unless the code starts with 4, also the path of a
    // node in Body/Layout.
    const char* slot;
    // The ResType values a prop of this category may have; null is not accepted.
    std::vector<std::string> resTypes;
};

// The menu makes buttons that spawn decorations, and toggles for what is worn.
bool IsSpawnedDecoration(const std::string& code) { return code[0] == '4' && code != "45"; }

// The order is part of the data. Row i is compared with lists[i], and the codes read from top to
// bottom must equal the menu tabs, so a new row has to go in the place where Props::Visit and the
// menu have it.
const std::vector<Category> Categories{
    {"00", "SkinList", "Faces/Skin", {"ColorLump"}},
    {"01", "BrowList", "Faces/Brow", {"Sprite"}},
    {"02", "EyeList", "Faces/Eye", {"Composition", "Sprite"}},
    {"03", "MouthList", "Faces/Mouth", {"Sprite"}},
    {"04", "FDecorationList", "Faces/Decoration", {"Sprite"}},
    {"05", "CheekList", "Faces/Cheek", {"Sprite"}},
    {"06", "GlassesList", "Faces/Glasses", {"Sprite"}},
    {"10", "BangsList", "Hair/Bangs", {"Composition"}},
    {"11", "BackList", "Hair/Back", {"Composition"}},
    {"12", "OtherList", "Hair/Other", {"Composition"}},
    {"20", "UpperList", "Clothes/Upper", {"Sprite"}},
    {"21", "LowerList", "Clothes/Lower", {"Sprite"}},
    {"22", "PantsList", "Clothes/Pants", {"Sprite"}},
    {"23", "DressList", "Clothes/Dress", {"Sprite"}},
    {"24", "OuterList", "Clothes/Outer", {"Sprite"}},
    {"25", "SocksList", "Clothes/Socks", {"Sprite"}},
    {"26", "ShoesList", "Clothes/Shoes", {"Sprite"}},
    {"30", "EarList", "Ornaments/Ear", {"Sprite"}},
    {"31", "HeadList", "Ornaments/Head", {"Sprite"}},
    {"32", "NeckList", "Ornaments/Neck", {"Sprite"}},
    {"33", "HandList", "Ornaments/Hand", {"Sprite"}},
    {"34", "MonsterList", "Ornaments/Monster", {"Sprite"}},
    {"35", "TailList", "Ornaments/Tail", {"Sprite"}},
    {"40", "AnimalList", "Decorations/Animal", {"Sprite"}},
    {"41", "GoodsList", "Decorations/Goods", {"Sprite"}},
    {"42", "FoodList", "Decorations/Food", {"Sprite"}},
    {"43", "BoxList", "Decorations/Box", {"Sprite"}},
    {"44", "LetterList", "Decorations/Letter", {"Sprite"}},
    {"45", "BackgroundList", "Decorations/Background", {"Color", "Sprite"}},
};

// Problems are gathered so that one run lists every faulty entry, not just the first.
class Problems {
public:
    // An empty problem is ignored, so a result can be passed in untested. Each entry starts with a
    // line break, so the text stays exactly "" as long as nothing was found, and the tests compare
    // with that.
    void Add(const std::string& who, const std::string& problem) {
        if (!problem.empty()) text << "\n  " << who << ": " << problem;
    }
    // Joins the field name, the path and the reason into one entry, and shows a missing path as
    // "null".
    void Check(const std::string& who, const char* what, Kind kind, const NullableString& path) {
        if (auto problem = ProblemWith(kind, path); !problem.empty())
            Add(who, std::string(what) + " " + path.value_or("null") + ": " + problem);
    }
    std::string Text() const { return text.str(); }

private:
    std::ostringstream text;
};

// Props that are won, granted by sign-in or unlocked by video count as offered only if
// IsFreeUnlock accepts their type.
bool IsOffered(EUnlockType type) { return IsFreeUnlock(type) || type == EUnlockType::Coin; }

// Every resource a model names, by its class.
void CheckModelResources(const BaseModel& model, Problems& problems) {
    // A model without an id is still checked and shows up as "?".
    const std::string who = model.Id.value_or("?");
    problems.Check(who, "IconPath", Kind::Sprite, model.IconPath);
    // Eyes come first and return early, because an eye is judged by its two sides and not by a
    // single ResPath.
    if (const auto* eye = dynamic_cast<const EyeModel*>(&model)) {
        // Decides the whole eye: a composed one needs two composition sides and two eye colours,
        // while any other ResType is read as two sprites. A null ResType counts as not composed.
        const bool composed = eye->ResType == "Composition";
        const Kind side = composed ? Kind::Composition : Kind::Sprite;
        problems.Check(who, "LeftEyePath", side, eye->LeftEyePath);
        problems.Check(who, "RightEyePath", side, eye->RightEyePath);
        if (composed) {
            problems.Check(who, "LeftColor", Kind::EyeColorLump, eye->LeftColor);
            problems.Check(who, "RightColor", Kind::EyeColorLump, eye->RightColor);
        } else if (!eye->SingleColor) {
            // The colours of a sprite eye are not looked at, so the flag is the only thing
            // required of it here.
            problems.Add(who, "a sprite eye must be SingleColor");
        }
        return;
    }
    if (const auto* unit = dynamic_cast<const UnitModel*>(&model)) {
        // The kind follows the model's own ResType, so a background of type "Color" is looked up
        // among the plain colours and needs no PNG.
        problems.Check(who, "ResPath", KindOfResType(unit->ResType), unit->ResPath);
        if (unit->Color)
            problems.Check(who, "Color", unit->ColorType == "ColorLump" ? Kind::ColorLump : Kind::Sprite, unit->Color);
    }
    // This and the next test are separate ifs and not a chain, so a model that fits several of the
    // classes gets the checks of each.
    if (const auto* outer = dynamic_cast<const OuterModel*>(&model)) problems.Check(who, "PosePath", Kind::Pose, outer->PosePath);
    if (const auto* decoration = dynamic_cast<const DecorationModel*>(&model))
        problems.Check(who, "ResPath", Kind::Sprite, decoration->ResPath);
}

class Catalogue : public ::testing::Test {
protected:
    // Runs once before the first test of the suite and fills the static members. The tests share
    // them and only read them, so no test depends on another having run.
    static void SetUpTestSuite() {
        // Must come before the first ReadResource, since the root decides where paths are looked
        // up.
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        summary = ReadResource<JsonPropData>("Data/Summary");
        items = ReadResource<Items>("Data/Items");
        props = ReadResource<Props>("Data/Props");
        lumps = ReadResource<Lumps>("Data/Lumps");
        signItems = ReadResource<SignItems>("Data/SignItems");
        initial = ReadResource<Template>("Data/InitialTemplate");
        // The lists are appended to below, so without this a repeated run in the same process
        // would hold each list twice and fail the size check against Categories.
        lists.clear();
        // Each list has its own model type, so the lambda is generic and turns them all into base
        // pointers. The order in which Visit calls it becomes the order of lists.
        Props::Visit(props, [](const char* name, const auto& list) {
            // Copies the pointers and not the models, so lists and props share the same objects.
            std::vector<std::shared_ptr<BaseModel>> models(ItemsOf(list).begin(), ItemsOf(list).end());
            lists.emplace_back(name, std::move(models));
        });
    }

    // Goes through the lists in order, so where a test keeps the first entry it meets, that is the
    // one from the earliest category.
    static std::vector<std::shared_ptr<BaseModel>> AllProps() {
        std::vector<std::shared_ptr<BaseModel>> all;
        for (const auto& [name, models] : lists) all.insert(all.end(), models.begin(), models.end());
        return all;
    }

    // A variant belongs to a prop if its id contains the prop's id anywhere: "200001" collects
    // "20000101" and "20000102". This is exact only while no variant contains two prop ids, which
    // IdsAreUniqueAndVariantsBelongToExactlyOneProp checks. An empty id would match every variant
    // that has an id.
    static std::vector<LumpRes> VariantsOf(const std::string& id) {
        std::vector<LumpRes> variants;
        for (const auto& lump : ItemsOf(lumps.LumpList))
            if (lump.Id && lump.Id->find(id) != std::string::npos) variants.push_back(lump);
        return variants;
    }

    // Returns a pointer into the shared summary, valid until the suite is set up again, or nullptr
    // if no entry has the id. With duplicate entries the first one wins.
    static const PropData* SummaryEntry(const NullableString& id) {
        for (const auto& entry : ItemsOf(summary.PropDataList))
            if (entry.Id == id) return &entry;
        return nullptr;
    }

    static inline JsonPropData summary;
    static inline Items items;
    static inline Props props;
    static inline Lumps lumps;
    static inline SignItems signItems;
    static inline Template initial;
    // List name and models, index for index with Categories. EveryCategoryHoldsItsOwnProps checks
    // that pairing by name.
    static inline std::vector<std::pair<std::string, std::vector<std::shared_ptr<BaseModel>>>> lists;
};

TEST_F(Catalogue, EveryCategoryHoldsItsOwnProps) {
    // An assertion and not an expectation, because the loop uses one index for both vectors.
    ASSERT_EQ(lists.size(), Categories.size());
    for (size_t i = 0; i < Categories.size(); ++i) {
        const Category& category = Categories[i];
        SCOPED_TRACE(category.list);
        ASSERT_EQ(lists[i].first, category.list);
        Problems problems;
        // Points into lists, which does not change during a test, so it stays valid after the
        // loop.
        const std::shared_ptr<BaseModel>* firstOffered = nullptr;
        for (const auto& model : lists[i].second) {
            const std::string who = model->Id.value_or("?");
            // rfind with position 0 can only match at the start, so this is a prefix test:
            // "200001" belongs to "20", "120001" does not.
            if (!model->Id || model->Id->rfind(category.code, 0) != 0) problems.Add(who, "id does not start with its code");
            // The fixed length is what lets the variant test tell the two apart: longer than six
            // characters means a variant.
            if (model->Id && model->Id->size() != 6) problems.Add(who, "id is not six characters");
            if (model->Category != category.slot) problems.Add(who, "Category " + model->Category.value_or("null"));
            if (std::find(category.resTypes.begin(), category.resTypes.end(), model->ResType.value_or("")) ==
                category.resTypes.end())
                problems.Add(who, "ResType " + model->ResType.value_or("null"));
            // Set only once, so it holds the first offered prop in list order and not the cheapest
            // or a free one.
            if (!firstOffered && IsOffered(model->UnlockType)) firstOffered = &model;
            if (model->UnlockType == EUnlockType::Coin && model->UnlockValue <= 0)
                problems.Add(who, "a coin prop without a price");
        }
        EXPECT_EQ(problems.Text(), "");
        // Stops here if the category offers nothing, since the checks below go through the
        // pointer.
        ASSERT_NE(firstOffered, nullptr) << "no offered prop";
        // The menu takes the kind of its items and the slot path from the first offered prop.
        EXPECT_EQ(dynamic_cast<const DecorationModel*>(firstOffered->get()) != nullptr, IsSpawnedDecoration(category.code));
        EXPECT_EQ((*firstOffered)->Category, category.slot);
    }
}

TEST_F(Catalogue, IdsAreUniqueAndVariantsBelongToExactlyOneProp) {
    // Props and variants share one set, so a variant may not repeat another variant's id or a
    // prop's.
    std::set<std::string> ids;
    Problems problems;
    const auto all = AllProps();
    for (const auto& model : all)
        if (!ids.insert(model->Id.value_or("")).second) problems.Add(model->Id.value_or("?"), "id used twice");
    for (const auto& lump : ItemsOf(lumps.LumpList)) {
        const std::string id = lump.Id.value_or("");
        if (!ids.insert(id).second) problems.Add(id, "variant id used twice");
        // Found by the same substring rule as VariantsOf, seen from the variant's side.
        std::vector<std::string> owners;
        for (const auto& model : all)
            if (model->Id && id.find(*model->Id) != std::string::npos) owners.push_back(*model->Id);
        // The order of the tests matters: front() is reached only when there is exactly one owner.
        // With the prop "200001", the id "20000101" passes, while "9200001" has one owner but does
        // not start with it and is reported.
        if (id.size() <= 6 || owners.size() != 1 || id.rfind(owners.front(), 0) != 0)
            problems.Add(id, "a variant id must be longer than six characters and start with the one prop id it contains");
        problems.Check(id, "IconPath", Kind::Sprite, lump.IconPath);
        problems.Check(id, "ResPath", Kind::Sprite, lump.ResPath);
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, EveryResourcePathResolvesToItsKind) {
    Problems problems;
    for (const auto& model : AllProps()) CheckModelResources(*model, problems);
    for (const auto& entry : ItemsOf(summary.PropDataList)) {
        problems.Check(entry.Id.value_or("?"), "IconPath", Kind::Sprite, entry.IconPath);
        problems.Check(entry.Id.value_or("?"), "ResPath", Kind::Sprite, entry.ResPath);
    }
    const auto& firItems = ItemsOf(items.FirItems);
    // The tab positions are needed as well as the items, because they form the code that decides
    // how the palette is read.
    for (size_t f = 0; f < firItems.size(); ++f) {
        problems.Check("tab " + std::to_string(f), "Sprite", Kind::Sprite, firItems[f].Sprite);
        const auto& secItems = ItemsOf(firItems[f].SecItems);
        for (size_t s = 0; s < secItems.size(); ++s) {
            // Gives the category code while both positions are single digits: f = 1 and s = 2 make
            // "12".
            const std::string code = std::to_string(f) + std::to_string(s);
            problems.Check("tab " + code, "NormalSprite", Kind::Sprite, secItems[s].NormalSprite);
            problems.Check("tab " + code, "PressSprite", Kind::Sprite, secItems[s].PressSprite);
            for (const auto& colour : ItemsOf(secItems[s].ColorLumps)) {
                problems.Check(colour.Id.value_or("?"), "IconPath", Kind::Sprite, colour.IconPath);
                // Eye palettes hold a record type of their own, so tab "02" is parsed as
                // EyeColorLump and every other palette as ColorLump.
                problems.Check(colour.Id.value_or("?"), "ResPath", code == "02" ? Kind::EyeColorLump : Kind::ColorLump,
                               colour.ResPath);
            }
        }
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, MenuTabsMatchTheCategoriesAndHairAndEyesHavePalettes) {
    std::vector<std::string> codes;
    const auto& firItems = ItemsOf(items.FirItems);
    // Writes down the codes the menu's shape implies, tab by tab.
    for (size_t f = 0; f < firItems.size(); ++f)
        for (size_t s = 0; s < ItemsOf(firItems[f].SecItems).size(); ++s) codes.push_back(std::to_string(f) + std::to_string(s));
    std::vector<std::string> expected;
    for (const auto& category : Categories) expected.push_back(category.code);
    // Comparing whole vectors catches a missing tab, an extra one and two that changed places.
    EXPECT_EQ(codes, expected);
    for (const char* code : {"02", "10", "11", "12"}) {
        // "02" leads to firItems.at(0) and then at(2) of its SecItems. The expectation above does
        // not stop the test, so at() is what turns a missing tab into an exception here.
        const auto& secItem = ItemsOf(firItems.at(code[0] - '0').SecItems).at(code[1] - '0');
        EXPECT_FALSE(ItemsOf(secItem.ColorLumps).empty()) << code;
    }
}

TEST_F(Catalogue, WonAndGrantedPropsHaveMatchingSummaryEntries) {
    Problems problems;
    for (const auto& model : AllProps()) {
        // Only props that are won or granted must have a Summary entry; for the rest a missing one
        // is no problem.
        if (model->UnlockType != EUnlockType::Gacha && model->UnlockType != EUnlockType::Sign) continue;
        const PropData* entry = SummaryEntry(model->Id);
        if (!entry) problems.Add(model->Id.value_or("?"), "no Summary entry");
        else if (entry->Category != model->Category || entry->UnlockType != model->UnlockType)
            problems.Add(model->Id.value_or("?"), "Summary entry has another category or unlock type");
    }
    std::set<std::string> worn;
    // Holds the id of every prop, not just of those that are worn. The loop below uses it for the
    // opposite direction, so that no Summary entry is left without a prop.
    for (const auto& model : AllProps()) worn.insert(model->Id.value_or(""));
    for (const auto& entry : ItemsOf(summary.PropDataList))
        if (!worn.count(entry.Id.value_or(""))) problems.Add(entry.Id.value_or("?"), "Summary entry without a prop");
    EXPECT_EQ(problems.Text(), "");
}

// What a catalogue entry shows when worn or placed: its picture, or for dyeable hair and
// two-colour eyes the composition that any colour of the palette dyes.
std::string PictureOf(const BaseModel& model) {
    // One side stands for the whole eye. A model without a picture gives "", so all such models
    // share a key when grouped by picture.
    if (const auto* eye = dynamic_cast<const EyeModel*>(&model)) return eye->LeftEyePath.value_or("");
    if (const auto* unit = dynamic_cast<const UnitModel*>(&model)) return unit->ResPath.value_or("");
    if (const auto* decoration = dynamic_cast<const DecorationModel*>(&model)) return decoration->ResPath.value_or("");
    return "";
}

// The template a picture is drawn from: "Props/Clothes/Upper/tee_pink" -> "tee", eye sides
// joined; compositions and plain backgrounds are shapes of their own.
std::string ShapeOf(const std::string& picture) {
    // Without a slash, rfind returns npos and adding 1 wraps round to 0, which keeps the whole
    // name.
    std::string name = picture.substr(picture.rfind('/') + 1);
    // The side has to go before the colour is cut: "round_blue_L" becomes "round_blue" here and
    // "round" below. Otherwise only the side would be removed and each colour would be a shape.
    if (name.size() > 2 && (name.ends_with("_L") || name.ends_with("_R"))) name.resize(name.size() - 2);
    // Backgrounds are left out because they differ only in their last part: decorate_background_3
    // and decorate_background_4 would both become "decorate_background".
    const bool templated = picture.starts_with("Props/") && !picture.starts_with("Props/Decorations/Background/");
    // Only the part after the last underscore is taken as the colour, so "long_tee_pink" gives
    // "long_tee". A name without an underscore stays whole.
    return templated && name.rfind('_') != std::string::npos ? name.substr(0, name.rfind('_')) : name;
}

// Video unlocks do not count as paid, nor does anything IsFreeUnlock accepts. Every other type
// does, including one added later.
bool IsPaid(EUnlockType type) { return !IsFreeUnlock(type) && type != EUnlockType::Video; }

// Used only in messages. The default covers types without a name here, so a new type still reads
// as "other".
const char* UnlockName(EUnlockType type) {
    switch (type) {
        case EUnlockType::Free: return "free";
        case EUnlockType::Coin: return "coin";
        case EUnlockType::Gacha: return "gacha";
        case EUnlockType::Sign: return "sign-in";
        case EUnlockType::Video: return "video";
        default: return "other";
    }
}

TEST_F(Catalogue, NothingSoldWonOrGrantedIsShownByAnotherEntry) {
    struct Entry {
        std::string id;
        EUnlockType type;
    };
    // Collects props and variants under the picture they show, whatever their category.
    std::map<std::string, std::vector<Entry>> byPicture;
    for (const auto& model : AllProps()) {
        byPicture[PictureOf(*model)].push_back({model->Id.value_or("?"), model->UnlockType});
        for (const auto& variant : VariantsOf(model->Id.value_or("")))
            byPicture[variant.ResPath.value_or("")].push_back({variant.Id.value_or("?"), variant.UnlockType});
    }
    Problems problems;
    for (const auto& [picture, entries] : byPicture) {
        // A picture with a single entry cannot be shared.
        if (entries.size() < 2) continue;
        std::string all;
        for (const auto& entry : entries) all += " " + entry.id + " (" + UnlockName(entry.type) + ")";
        // Only the paid entries are reported. If a free prop and a coin prop share a picture there
        // is one problem, for the coin prop, and two free props may share freely.
        for (const auto& entry : entries)
            if (IsPaid(entry.type)) problems.Add(entry.id, "its picture " + picture + " is shown by" + all);
    }
    EXPECT_EQ(problems.Text(), "");
}

// The fewest distinct shapes (ShapeMask.h) each category holds; the backgrounds count their
// picture scenes. The aim: 10 in each clothing category, head ornaments and the three hair
// categories, 7 in every other.
const std::map<std::string, size_t> ShapeGoals{
    // clothes and held items
    {"20", 10},  // upper
    {"21", 10},  // lower
    {"22", 10},  // pants
    {"23", 10},  // dress
    {"24", 10},  // outer
    {"25", 10},  // socks
    {"26", 10},  // shoes
    {"33", 7},   // hand
    // faces, hair and the ornaments worn on the head
    {"01", 7},   // brows
    {"02", 7},   // eyes
    {"03", 7},   // mouths
    {"04", 7},   // face decorations
    {"05", 7},   // cheeks
    {"06", 7},   // glasses
    {"10", 10},  // bangs
    {"11", 10},  // back hair
    {"12", 10},  // other hair
    {"30", 7},   // ear
    {"31", 10},  // head
    {"32", 7},   // neck
    // wings, tails, stage decorations and backgrounds
    {"34", 7},  // monster
    {"35", 7},  // tail
    {"40", 7},  // animal
    {"41", 7},  // goods
    {"42", 7},  // food
    {"43", 7},  // box
    {"44", 7},  // letter
    {"45", 8},  // background scenes
};
// The fewest free picture scenes, the fewest distinct shapes among the gacha's prizes, and the
// fewest shapes the prizes of a category with many of them come in (a player should want more
// than one drawing in many colours).
constexpr size_t FreeSceneGoal = 4;
// A total over all categories, where each category's shapes are counted separately.
constexpr size_t PrizeShapeGoal = 87;
// A category with 13 or more prizes must show at least 3 shapes. One with 12 has no minimum of its
// own and only adds to the total.
constexpr size_t ManyPrizes = 13, PrizeShapesOfManyGoal = 3;

// A background that fills the stage, as opposed to a tile or a plain colour.
bool IsScene(const BaseModel& model) {
    // The fields are compared first, so a picture is loaded only for sprite backgrounds.
    if (model.ResType != "Sprite" || !model.Category || *model.Category != "Decorations/Background") return false;
    const auto picture = Sprite::Load(PictureOf(model));
    // A picture of 540 pixels or wider is a scene, one of 539 is a tile. One that does not load is
    // not a scene either.
    return picture && picture->rect.width >= 540;
}

// The mask covers everything the picture draws: all sprites of a composition, or the one sprite.
ShapeMask MaskOf(const std::string& picture) {
    std::vector<std::shared_ptr<Sprite>> layers;
    if (picture.starts_with("Compositions/")) {
        const auto composition = ReadResource<Composition>(picture);
        for (const auto& sprite : ItemsOf(composition.Sprites)) layers.push_back(Sprite::Load(sprite));
    } else {
        layers.push_back(Sprite::Load(picture));
    }
    // Checked before the mask is made, so a picture that fails to load ends the test with its name
    // and is not counted as some shape.
    for (const auto& layer : layers)
        if (!layer) throw std::runtime_error(picture + " has a picture that does not load");
    return ShapeMask::Of(layers);
}

// The models' templates (recolours are one template) merged into shapes by their masks.
ShapeCount ShapesOf(const std::vector<std::shared_ptr<BaseModel>>& models) {
    // Each template is entered once, with the mask of the first model that uses it. Other colours
    // are not loaded, so one whose outline differs from the first goes unnoticed here.
    std::vector<std::pair<std::string, ShapeMask>> templates;
    std::set<std::string> seen;
    for (const auto& model : models) {
        const std::string picture = PictureOf(*model);
        // The key is the name without its folder, so the models passed in should come from one
        // category. Across categories, two different drawings of the same name would count once.
        if (seen.insert(ShapeOf(picture)).second) templates.emplace_back(ShapeOf(picture), MaskOf(picture));
    }
    return ShapeCount::Of(templates);
}

// Lists the shapes that were counted and the templates that were merged, so that a failed goal
// shows which drawings were too much alike.
std::string Describe(const ShapeCount& count) {
    std::string text = std::to_string(count.shapes.size()) + " shapes:";
    for (const auto& shape : count.shapes) text += " " + shape;
    if (!count.merges.empty()) text += "; one shape: " + count.MergesText();
    return text;
}

TEST_F(Catalogue, EveryCategoryHoldsEnoughDistinctShapes) {
    Problems problems;
    for (size_t i = 0; i < Categories.size(); ++i) {
        const std::string code = Categories[i].code;
        if (code == "00") continue;  // skins are colours of the one body
        std::vector<std::shared_ptr<BaseModel>> shown;
        for (const auto& model : lists[i].second)
            if (code != "45" || IsScene(*model)) shown.push_back(model);
        const ShapeCount count = ShapesOf(shown);
        // at() throws for a code without a goal, so a category added to Categories needs a row in
        // ShapeGoals too.
        if (count.shapes.size() < ShapeGoals.at(code))
            problems.Add(Categories[i].list, "fewer than " + std::to_string(ShapeGoals.at(code)) + ", " + Describe(count));
    }
    // By now the results are plain text, so no sprite is needed after this.
    Sprite::ReleaseAll();
    EXPECT_EQ(problems.Text(), "");
}

// Every worn category offers at least this many props in its menu (free, coin or 5), so many
// of them free. The skins are the body's own six colours.
constexpr size_t OfferedGoal = 8, FreeGoal = 4;

TEST_F(Catalogue, EveryWearableCategoryOffersEnoughProps) {
    Problems problems;
    for (size_t i = 0; i < Categories.size(); ++i) {
        const std::string code = Categories[i].code;
        // Comparing as text works because every code has two digits: "35" sorts before "40", and
        // "40" to "45" are skipped.
        if (code == "00" || code >= "40") continue;  // skins; decorations and backgrounds are not worn
        size_t offered = 0, free = 0;
        for (const auto& model : lists[i].second) {
            // The result is a bool that adds 0 or 1. A free prop raises both counters, because
            // IsOffered includes the free types.
            offered += IsOffered(model->UnlockType);
            free += IsFreeUnlock(model->UnlockType);
        }
        // Both goals must be met: 9 offered with 3 free fails, and so does 7 offered with all of
        // them free.
        if (offered < OfferedGoal || free < FreeGoal)
            problems.Add(Categories[i].list, std::to_string(offered) + " offered, " + std::to_string(free) + " free");
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, NoShopItemIsARecolourOfAnother) {
    // Colours come through the colour box: one menu item per drawing.
    Problems problems;
    for (size_t i = 0; i < Categories.size(); ++i) {
        const std::string code = Categories[i].code;
        if (code == "00" || code >= "40") continue;
        // Grouped by template name alone, without comparing masks. Two differently named drawings
        // that look alike are not reported here.
        std::map<std::string, std::vector<std::string>> idsByShape;
        // Only offered props are grouped, so a prize may be a recolour of a shop item or of
        // another prize.
        for (const auto& model : lists[i].second)
            if (IsOffered(model->UnlockType)) idsByShape[ShapeOf(PictureOf(*model))].push_back(model->Id.value_or("?"));
        for (const auto& [shape, ids] : idsByShape)
            if (ids.size() > 1) {
                std::string names;
                for (const auto& id : ids) names += " " + id;
                problems.Add(Categories[i].list, shape + " is offered as" + names);
            }
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, BackgroundsOfferFreeScenes) {
    std::vector<std::shared_ptr<BaseModel>> free;
    for (const auto& model : AllProps())
        if (IsScene(*model) && IsFreeUnlock(model->UnlockType)) free.push_back(model);
    // ShapeOf keeps background names whole, so two scenes become one shape only if their masks are
    // merged.
    const ShapeCount count = ShapesOf(free);
    Sprite::ReleaseAll();
    EXPECT_GE(count.shapes.size(), FreeSceneGoal) << Describe(count);
}

TEST_F(Catalogue, GachaPrizesComeInManyShapes) {
    // Prizes of different categories are different things, so shapes merge within a category.
    size_t shapes = 0;
    std::string all;
    for (const auto& [list, models] : lists) {
        std::vector<std::shared_ptr<BaseModel>> prizes;
        for (const auto& model : models)
            if (model->UnlockType == EUnlockType::Gacha) prizes.push_back(model);
        // A category without prizes adds nothing and gets no line in the message.
        if (prizes.empty()) continue;
        const ShapeCount count = ShapesOf(prizes);
        // Added up per category, so a template name that occurs among the prizes of two categories
        // counts twice.
        shapes += count.shapes.size();
        all += "\n  " + list + ": " + Describe(count);
        if (prizes.size() >= ManyPrizes) {
            EXPECT_GE(count.shapes.size(), PrizeShapesOfManyGoal) << list << ": " << Describe(count);
        }
    }
    Sprite::ReleaseAll();
    EXPECT_GE(shapes, PrizeShapeGoal) << all;
}

// The box of what a picture shows.
PixelRect VisibleBox(const Sprite& picture) {
    // The box starts inside out, with the left edge at the full width and the right edge at -1, so
    // the first visible pixel sets all four sides.
    int left = picture.rect.width, top = picture.rect.height, right = -1, bottom = -1;
    // The coordinates are relative to the sprite. Its rect offset is added when reading the
    // texture, so the box does not depend on where in the texture the sprite lies.
    for (int y = 0; y < picture.rect.height; ++y)
        for (int x = 0; x < picture.rect.width; ++x)
            if (picture.texture->GetPixel(picture.rect.x + x, picture.rect.y + y).a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // If right is still -1 nothing was visible, and the box is empty. Both edges are included,
    // hence the + 1: columns 3 to 7 are 5 wide.
    return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
}

TEST_F(Catalogue, EveryIconShowsItsItemFillingTheCell) {
    // An icon is cropped to its item, so no item is a speck in its cell.
    std::map<std::string, std::string> icons;  // icon path -> the first entry showing it
    for (const auto& model : AllProps()) {
        // emplace leaves an existing key alone, so an icon used by several entries is examined
        // once, under the first of them.
        icons.emplace(model->IconPath.value_or(""), model->Id.value_or("?"));
        for (const auto& variant : VariantsOf(model->Id.value_or("")))
            icons.emplace(variant.IconPath.value_or(""), variant.Id.value_or("?"));
    }
    Problems problems;
    for (const auto& [path, id] : icons) {
        const auto icon = Sprite::Load(path);
        if (!icon) continue;  // EveryResourcePathResolvesToItsKind names it
        const PixelRect box = VisibleBox(*icon);
        // The longer side must reach half the icon's width. Doubling it avoids the rounding of a
        // division: in an icon 101 wide, 51 passes (102) and 50 fails (100). A fully transparent
        // icon has a box of 0 and is reported.
        if (std::max(box.width, box.height) * 2 < icon->rect.width)
            problems.Add(id, path + " shows " + std::to_string(box.width) + " x " + std::to_string(box.height) + " of " +
                                 std::to_string(icon->rect.width) + " x " + std::to_string(icon->rect.height));
    }
    Sprite::ReleaseAll();
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, HairOfferedTogetherSharesItsDefaultColour) {
    // Hair offered the same way (free, sold, won) wears one colour until dyed: a colour of its
    // own, or its category palette's first.
    std::map<EUnlockType, std::pair<std::string, std::string>> first;  // colour, by which prop
    Problems problems;
    for (size_t i = 0; i < Categories.size(); ++i) {
        const std::string code = Categories[i].code;
        if (code[0] != '1') continue;
        // The category's own tab: "11" reads SecItems[1] of FirItems[1]. This relies on the menu
        // layout that MenuTabsMatchTheCategoriesAndHairAndEyesHavePalettes checks.
        const auto& palette = ItemsOf(ItemsOf(ItemsOf(items.FirItems)[1].SecItems)[code[1] - '0'].ColorLumps);
        for (const auto& model : lists[i].second) {
            const auto* hair = dynamic_cast<const HairModel*>(model.get());
            ASSERT_TRUE(hair) << lists[i].first;
            // A Color counts as the hair's own only if its ColorType is ColorLump. Otherwise the
            // palette's first entry applies, or "" if the palette is empty.
            const std::string colour = hair->Color && hair->ColorType == "ColorLump" ? *hair->Color
                                       : palette.empty()                             ? ""
                                                                                     : palette[0].ResPath.value_or("");
            const std::string who = hair->Id.value_or("?");
            // The first hair of an unlock type sets the colour. For later ones try_emplace changes
            // nothing and returns the existing entry, which is what they are compared with.
            const auto [seen, added] = first.try_emplace(hair->UnlockType, colour, who);
            if (!added && seen->second.first != colour)
                problems.Add(who, UnlockName(hair->UnlockType) + std::string(" hair in ") + colour + ", but " +
                                      seen->second.second + " in " + seen->second.first);
        }
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, GachaCollectionCanBeCompleted) {
    // As the collection counter counts: a prop without variants once, else each variant.
    int collection = 0;
    Problems problems;
    for (const auto& entry : ItemsOf(summary.PropDataList)) {
        if (entry.UnlockType != EUnlockType::Gacha) continue;
        const auto variants = VariantsOf(entry.Id.value_or(""));
        // Entries with 0, 0 and 4 variants add 1 + 1 + 4 = 6: the prop itself does not count once
        // it has variants.
        collection += variants.empty() ? 1 : static_cast<int>(variants.size());
        // The sum above takes in each variant whatever its type, so one that is not a gacha prize
        // would raise the total.
        for (const auto& variant : variants)
            if (variant.UnlockType != EUnlockType::Gacha)
                problems.Add(variant.Id.value_or("?"), "a prize variant that is not a gacha prize");
    }
    // An exact number, so adding or removing a gacha prize or one of its variants means changing
    // it here as well.
    EXPECT_EQ(collection, 292);
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, SignInCalendarHasFifteenDaysOfRealRewards) {
    const auto& days = ItemsOf(signItems.SignItemList);
    // Exactly fifteen; a longer calendar stops the test just as a shorter one does.
    ASSERT_EQ(days.size(), 15u);
    Problems problems;
    for (size_t day = 0; day < days.size(); ++day) {
        // Counted from 0, so "day 0" in a message is the first day.
        const std::string who = "day " + std::to_string(day);
        // A coin day needs only a positive Value, and its Id is not looked at. Any other day is
        // taken as a prop.
        if (days[day].Category == ESignItemCategory::Coin) {
            if (days[day].Value <= 0) problems.Add(who, "no coins");
            continue;
        }
        // The reward is looked up in the Summary and not in the lists. A prop that is neither won
        // nor granted may have no entry there and is reported as a reward.
        const PropData* entry = SummaryEntry(days[day].Id);
        if (!entry) {
            problems.Add(who, "prop " + days[day].Id.value_or("null") + " has no Summary entry");
            continue;
        }
        problems.Check(who, "picture", Kind::Sprite, entry->ResPath);
    }
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, InitialOutfitDressesAWholeDoll) {
    // These must stop the test if they fail, because the four parts are dereferenced below.
    ASSERT_TRUE(initial.Skin);
    ASSERT_TRUE(initial.Eye);
    ASSERT_TRUE(initial.Bang);
    ASSERT_TRUE(initial.Background);
    Problems problems;
    std::vector<std::shared_ptr<BaseModel>> worn{initial.Skin, initial.Eye, initial.Bang, initial.Background};
    for (const auto& unit : ItemsOf(initial.UnitList)) worn.push_back(unit);
    for (const auto& model : worn) CheckModelResources(*model, problems);
    // Brows and mouth have no assertion of their own above, so they are looked for by slot in
    // UnitList.
    std::set<std::string> categories;
    for (const auto& unit : ItemsOf(initial.UnitList)) categories.insert(unit->Category.value_or(""));
    EXPECT_TRUE(categories.count("Faces/Brow") && categories.count("Faces/Mouth")) << "brows and mouth";
    EXPECT_EQ(problems.Text(), "");
    // The starting user needs at least one gacha coin.
    EXPECT_GT(ReadResource<User>("Data/User").GachaCoin, 0);
}

TEST_F(Catalogue, BodyLayoutHasEveryWornSlotAndRealSprites) {
    const auto text = Resources::LoadText("Body/Layout");
    ASSERT_TRUE(text);
    // Malformed JSON throws, as does at() below on a missing key, and either fails the test.
    const auto layout = nlohmann::json::parse(*text);
    Problems problems;
    for (const char* key : {"InitalUpper", "InitalLower"})
        problems.Check(key, "sprite", Kind::Sprite, layout.at(key).get<std::string>());
    std::set<std::string> slots;
    std::vector<std::pair<std::string, nlohmann::json>> nodes;
    // Body itself gives no part of the path. Its children start with an empty parent, so a top
    // group's path is simply its name.
    for (const auto& group : layout.at("Body").value("Children", nlohmann::json::array())) nodes.emplace_back("", group);
    // Walks the tree with a stack in place of recursion. The order of the visits does not matter,
    // since the paths end up in a set.
    while (!nodes.empty()) {
        // Copies the pair on purpose: pop_back destroys the element, and the loop below adds to
        // the same vector.
        const auto [parent, node] = nodes.back();
        nodes.pop_back();
        // A child's parent already ends in a slash, so "Faces/" and "Brow" make "Faces/Brow", the
        // form used in Categories.
        const std::string path = parent + node.at("Name").get<std::string>();
        slots.insert(path);
        // A node may go without a sprite, but one that names a sprite must name a real one.
        if (node.contains("Sprite")) problems.Check(path, "Sprite", Kind::Sprite, node.at("Sprite").get<std::string>());
        for (const auto& child : node.value("Children", nlohmann::json::array())) nodes.emplace_back(path + "/", child);
    }
    // Codes starting with 4, backgrounds included, are not worn, so they need no slot on the body.
    for (const auto& category : Categories)
        if (category.code[0] != '4' && !slots.count(category.slot)) problems.Add(category.slot, "no such slot on the body");
    EXPECT_EQ(problems.Text(), "");
}

TEST_F(Catalogue, EverySoundClipIsAnAudibleWave) {
    for (const char* clip : {"effect_button", "effect_choose", "effect_add", "effect_delete", "effect_kaca", "audio_coin",
                             "again", "gacha_knob", "gacha_pool", "gacha_capsule", "gacha_sparkle", "bgm"}) {
        SCOPED_TRACE(clip);
        const auto file = Resources::Resolve(std::string("Audio/") + clip, ".wav");
        ASSERT_TRUE(file);
        SDL_AudioSpec format;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // SDL allocates the buffer, so each successful load must be matched by the SDL_FreeWAV
        // below. A failure ends the test here with nothing to free.
        ASSERT_NE(SDL_LoadWAV(file->c_str(), &format, &buffer, &length), nullptr) << SDL_GetError();
        // Reads the bytes as signed 16-bit samples. The peak means something only if the format
        // expected further down holds.
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        // length is in bytes, two for each sample. Below 2 there is no sample and max_element
        // would return the end, so the peak is 0. abs works on int, so -32768 correctly gives
        // 32768.
        const int peak = length < 2 ? 0 : std::abs(*std::max_element(samples, samples + length / 2, [](Sint16 a, Sint16 b) {
            return std::abs(a) < std::abs(b);
        }));
        // Freed as soon as the peak is known; the checks below use only numbers.
        SDL_FreeWAV(buffer);
        // The music loops for a long while before it repeats.
        if (std::string(clip) == "bgm") {
            // Bytes to samples to whole seconds, for one channel at 44100 Hz: 7,938,000 bytes are
            // 90 seconds. The division rounds down, so 89.9 seconds count as 89 and fail.
            EXPECT_GE(length / 2 / 44100, 90u);
        }
        EXPECT_EQ(format.freq, 44100);
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        // A silent or very faint clip fails: the loudest sample must exceed 3000 out of a possible
        // 32768.
        EXPECT_GT(peak, 3000);
    }
}

}  // namespace
