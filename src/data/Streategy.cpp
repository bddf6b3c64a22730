/*
 * Answers catalogue queries by category code through one table that pairs each code with a reader
 * function. ListOf finds the row and calls its reader, which copies the model pointers into a new
 * array of base pointers; the public queries then filter or search that copy. Colour variants skip
 * the table and come straight from the lumps list.
 */
#include "data/Streategy.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "data/DataManager.h"

namespace {

const DataManager& Data() {
    if (!DataManager::Instance) throw std::logic_error("catalogue queried before the data manager woke");
    return *DataManager::Instance;
}

// A null hole in a catalogue list (the reader allows one) is no prop to offer.
template <class Model>
ModelArray AsBase(const ModelList<Model>& list) {
    // Null entries are dropped here, which is why the queries below can dereference each model
    // without a check.
    ModelArray models;
    for (const auto& model : ItemsOf(list))
        if (model) models.push_back(model);
    return models;
}

// The list is a template argument, so every instance has the same signature as FromDic and fits
// the table; the code itself is not needed.
template <auto List>
ModelArray FromProps(std::string_view) {
    return AsBase(Data().DataProps.*List);
}

// The plain unit lists are reached through the shared table, which holds the very lists.
ModelArray FromDic(std::string_view code) {
    const auto& dic = Data().Category_ListDic;
    const auto found = dic.find(std::string(code));
    // A code in the table below but not in the dictionary is a programming error and throws,
    // unlike an unknown code, which gives null.
    if (found == dic.end() || !found->second)
        throw std::logic_error("category " + std::string(code) + " missing from Category_ListDic");
    return AsBase(*found->second);
}

struct CategoryList {
    std::string_view code;
    ModelArray (*read)(std::string_view code);
};

// The size must match the rows. A row too many does not compile; one too few leaves a last entry
// with an empty code and a null reader, which an empty category would then match and call.
constexpr std::array<CategoryList, 29> categoryLists{{
    {"00", FromProps<&Props::SkinList>},
    {"01", FromDic},
    {"02", FromProps<&Props::EyeList>},
    {"03", FromDic},
    {"04", FromDic},
    {"05", FromDic},
    {"06", FromDic},
    {"10", FromProps<&Props::BangsList>},
    {"11", FromProps<&Props::BackList>},
    {"12", FromProps<&Props::OtherList>},
    {"20", FromProps<&Props::UpperList>},
    {"21", FromProps<&Props::LowerList>},
    {"22", FromProps<&Props::PantsList>},
    {"23", FromProps<&Props::DressList>},
    {"24", FromProps<&Props::OuterList>},
    {"25", FromDic},
    {"26", FromDic},
    {"30", FromDic},
    {"31", FromDic},
    {"32", FromDic},
    {"33", FromDic},
    {"34", FromDic},
    {"35", FromDic},
    {"40", FromProps<&Props::AnimalList>},
    {"41", FromProps<&Props::GoodsList>},
    {"42", FromProps<&Props::FoodList>},
    {"43", FromProps<&Props::BoxList>},
    {"44", FromProps<&Props::LetterList>},
    {"45", FromProps<&Props::BackgroundList>},
}};

// Null means the code is unknown; a known category with nothing in it gives an empty array.
std::optional<ModelArray> ListOf(std::string_view category) {
    for (const auto& entry : categoryLists)
        if (entry.code == category) return entry.read(category);
    return std::nullopt;
}

}  // namespace

std::optional<ModelArray> Streategy::SelectPropArray(std::string_view category) {
    auto list = ListOf(category);
    // Erases from the fresh copy only, so the catalogue's list keeps its props of other unlock
    // types.
    if (list)
        std::erase_if(
            *list, [](const auto& model) { return !IsFreeUnlock(model->UnlockType) && model->UnlockType != EUnlockType::Coin; });
    return list;
}

std::shared_ptr<BaseModel> Streategy::SelectProp(std::string_view category, std::string_view Id) {
    const auto list = ListOf(category);
    if (!list) return nullptr;
    // With duplicate ids the first in list order wins.
    const auto found = std::find_if(list->begin(), list->end(), [Id](const auto& model) { return model->Id == Id; });
    return found == list->end() ? nullptr : *found;
}

std::optional<ModelArray> Streategy::SelectAllPropArray(std::string_view category) { return ListOf(category); }

std::vector<LumpRes> Streategy::SelectLumps(std::string_view propId) {
    std::vector<LumpRes> lumps;
    // This is a substring test, not equality: "001" also picks up a lump with id "0012", and an
    // empty propId matches every lump that has an id.
    for (const auto& lump : ItemsOf(Data().DataLumps.LumpList))
        if (lump.Id && lump.Id->find(propId) != std::string::npos) lumps.push_back(lump);
    return lumps;
}
