// Turns content/catalogue.txt into the catalogue resources (resources/Data/*.json) and the
// asset records they name (colour lumps, eye colour lumps, compositions, poses).
// Usage: catalogue <catalogue.txt> <resources dir> <art manifest>
// The art manifest tells the art build which pictures to draw.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Parses a line-based catalogue of props, tabs, colour lumps and sign-in days, then writes the
// JSON resources, the asset records and a list of art calls from it. A Catalogue first reads the
// whole source into its own containers, keeping the order of the lines, and then walks the props
// tab by tab, building one JSON model per prop and filling lookups by id that the later outputs
// use. File order carries meaning: it sets indexes, default colours and swatch order. Any broken
// rule throws and ends the run with an error message. The enum values below go into the JSON as
// plain numbers, so renumbering them changes the written data.
enum UnlockType { Free = 0, Coin = 1, Gacha = 2, Sign = 3, Video = 4 };

// Thrown for each broken rule in the catalogue. Read catches it to put the source path and line in
// front; errors raised while writing reach main without that prefix.
struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One named colour set. Lumps of the group "Eye" carry four colours, those from a "lump" line
// carry three, and the writers index the list by position.
struct Lump {
    std::string group, name;
    UnlockType unlock;
    std::vector<std::string> colours;
};

// How a prop is obtained. The value is the number after "coin:" and stays 0 for the other types.
struct Unlock {
    UnlockType type = Free;
    int value = 0;
};

// One prop line as parsed. The code is the first two digits of the id and names the tab; the form
// of art depends on that tab. Each variant is "palette" or "palette:unlock". The source line is
// kept for errors found after reading is over.
struct Prop {
    std::string id, code, art;
    Unlock unlock;
    std::vector<std::string> variants;
    int line = 0;
};

// Empty text gives no parts at all, and a separator at the very end adds no empty last part:
// "a,b," yields a and b. An empty piece in the middle is kept.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

// Matches the whole word except for coins, where the rest after the five characters of "coin:" is
// the price: "coin:30" gives {Coin, 30}. A price that does not start with a number makes std::stoi
// throw.
Unlock ParseUnlock(const std::string& text) {
    if (text == "free") return {Free, 0};
    if (text == "gacha") return {Gacha, 0};
    if (text == "sign") return {Sign, 0};
    if (text == "video") return {Video, 0};
    if (text.rfind("coin:", 0) == 0) return {Coin, std::stoi(text.substr(5))};
    throw Fail("unknown unlock type '" + text + "'");
}

// Takes exactly "#rrggbb" and reads two hex digits at offsets 1, 3 and 5, so "#ff8000" becomes r
// 255, g 128, b 0. Alpha is fixed at 255.
Json Colour(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') throw Fail("bad colour '" + hex + "'");
    auto channel = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16); };
    return Json{{"r", channel(1)}, {"g", channel(3)}, {"b", channel(5)}, {"a", 255}};
}

// One list element per line keeps the big lists readable and diffable.
void Write(const fs::path& path, const Json& root) {
    // An output stream does not create missing folders, so they must exist before the file is
    // opened below.
    fs::create_directories(path.parent_path());
    // The text is built in memory first, so the target file is not opened until the whole document
    // has been formatted.
    std::ostringstream out;
    if (!root.is_object()) throw Fail("root must be an object");
    out << "{\n";
    size_t k = 0;
    // Json is the ordered variant, so keys come out in the order they were inserted, and the same
    // input gives the same text.
    for (const auto& [key, value] : root.items()) {
        out << "  " << Json(key).dump() << ": ";
        // Only a non-empty array directly under the root is spread over lines; each element is
        // dumped compactly on its own line. Everything else, nested arrays included, stays on one
        // line.
        if (value.is_array() && !value.empty()) {
            out << "[\n";
            for (size_t i = 0; i < value.size(); ++i) out << "    " << value[i].dump() << (i + 1 < value.size() ? ",\n" : "\n");
            out << "  ]";
        } else {
            out << value.dump();
        }
        // The counter is raised before the comparison, so the last key gets no comma.
        out << (++k < root.size() ? ",\n" : "\n");
    }
    out << "}\n";
    // Binary mode keeps "\n" as it is on Windows, so the output is the same on each platform.
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    // A failed open also ends here: writing to a stream that did not open leaves it in the failed
    // state.
    if (!file) throw Fail("cannot write " + path.string());
}

// Holds everything read from the source and produces all outputs from it. Read must run before
// WriteAll, because the writers look up tabs, lumps and props that only reading fills in.
class Catalogue {
public:
    // Wraps any error from a line, including those of std::stoi, as "path:line: message". Lines
    // are counted from 1, with comments and blank lines included, so the number matches an editor.
    void Read(const fs::path& source) {
        std::ifstream in(source);
        if (!in) throw Fail("cannot read " + source.string());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            try {
                ReadLine(text, line);
            } catch (const std::exception& e) {
                throw Fail(source.string() + ":" + std::to_string(line) + ": " + e.what());
            }
        }
    }

    // Runs in two stages. The first walks every tab and prop to build models, variants, the
    // summary and the byId lookup; the second writes files from those results. The order matters,
    // as SignDays and InitialTemplate need byId complete, and the asset and art writers rely on
    // checks made while the models were built.
    void WriteAll(const fs::path& root, const fs::path& artManifest) {
        Json props = Json::object();
        // Starts each declared list as an empty array, so a tab without props still appears in
        // Props.json. The keys follow the tab codes, because listNames is a sorted map.
        for (const auto& [code, list] : listNames) props[list] = Json::array();
        Json summary = Json::array();
        Json lumps = Json::array();
        std::map<std::string, Json> byId;
        // Size of the gacha collection. A gacha prop with three variants adds 3 and one without
        // variants adds 1; the prop itself is not added on top of its variants.
        int collection = 0;

        for (const auto& code : tabOrder) {
            int index = 0;
            // The [] lookup creates an empty list for a tab that has no props. WriteAssetRecords
            // and WriteArtManifest later use at(), which would throw for such a tab without this.
            for (const Prop& prop : propsByCode[code]) {
                // The index restarts at 0 in each tab. WriteArtManifest counts in the same way, so
                // that eyes get the same colour in the model and in the drawn picture.
                Json model = Model(prop, index++);
                byId[prop.id] = model;
                props[listNames.at(code)].push_back(model);
                int variantCount = 0;
                for (const auto& variant : Variants(prop)) {
                    lumps.push_back(variant);
                    ++variantCount;
                }
                // The summary holds what can be won or granted: gacha and sign props. Its size
                // before the push becomes the entry's index, so entries are numbered 0, 1, 2 and
                // on across all tabs.
                if (prop.unlock.type == Gacha || prop.unlock.type == Sign)
                    summary.push_back(SummaryEntry(prop, model, static_cast<int>(summary.size())));
                if (prop.unlock.type == Gacha) collection += variantCount ? variantCount : 1;
            }
        }
        // Has to wait until the variants of every tab are collected, since a clash can lie between
        // props of different tabs.
        CheckVariantIds(lumps);
        // Adding or removing a gacha prop or one of its variants changes this total, and the
        // constant must then change with it. The check stops the run before the first file is
        // written.
        if (collection != 292) throw Fail("the gacha collection counts " + std::to_string(collection) + ", not 292");

        Write(root / "Data/Props.json", props);
        Write(root / "Data/Summary.json",
              Json{{"PropDataList", summary}, {"EyeDataList", Json::array()}, {"OuterDataList", Json::array()}});
        Write(root / "Data/Lumps.json", Json{{"LumpList", lumps}});
        Write(root / "Data/Items.json", Items());
        Write(root / "Data/SignItems.json", Json{{"SignItemList", SignDays(byId)}});
        Write(root / "Data/User.json", Json{{"GachaCoin", coins},
                                            {"SignDays", 0},
                                            {"SignRound", 0},
                                            {"OwnedPropList", Json::array()},
                                            {"OwnedLumpList", Json::array()}});
        Write(root / "Data/Unlocked.json", Json{{"UnlockedVideoItemList", Json::array()},
                                                {"UnlockedGachaItemList", Json::array()},
                                                {"UnlockedActivityList", Json::array()},
                                                {"UnlockedActivityItemList", Json::array()}});
        Json initial = InitialTemplate(byId);
        Write(root / "Data/InitialTemplate.json", initial);
        Json library = Json::array();
        // Fills the library with ten identical copies of the starting outfit.
        for (int i = 0; i < 10; ++i) library.push_back(initial);
        Write(root / "Data/TemplateLibrary.json", Json{{"TemplateList", library}});
        WriteAssetRecords(root);
        WriteArtManifest(artManifest);
    }

private:
    // Tab codes in the order of their "tab" lines. Most outputs walk this list, and Items requires
    // its order to agree with the digits of the codes.
    std::vector<std::string> tabOrder;
    // All four are keyed by the two-digit tab code. The first three are filled together by a "tab"
    // line; paletteGroups has an entry only for tabs with a "palette" line.
    std::map<std::string, std::string> slotPaths, tabNames, listNames, paletteGroups;
    std::map<std::string, std::vector<Prop>> propsByCode;
    // Order matters: the first hair lump is the default for hair pictures, eye lumps are dealt out
    // by position, and swatches are listed in this order. EyeLumps and FirstLump hand out pointers
    // into this vector, so it must not grow while those are in use.
    std::vector<Lump> lumpsInOrder;
    std::vector<std::string> palettes;
    // Kept as raw text, because a day may name a prop that stands further down in the source.
    // SignDays checks them.
    std::vector<std::string> signLines;
    std::vector<std::string> initialIds;
    // Ids of all props, from single lines and from series. It rejects duplicates and later serves
    // the substring check on variant ids.
    std::set<std::string> ids;
    int coins = 0;

    // The complete set of permitted tab codes with the JSON list each one fills. A "tab" line with
    // another code is refused, so a new tab needs an entry here first. The first digit is the
    // tab's group and the second its place within it, as Items uses them.
    static const std::map<std::string, std::string>& ListNames() {
        static const std::map<std::string, std::string> names = {
            {"00", "SkinList"},  {"01", "BrowList"},    {"02", "EyeList"},    {"03", "MouthList"},     {"04", "FDecorationList"},
            {"05", "CheekList"}, {"06", "GlassesList"}, {"10", "BangsList"},  {"11", "BackList"},      {"12", "OtherList"},
            {"20", "UpperList"}, {"21", "LowerList"},   {"22", "PantsList"},  {"23", "DressList"},     {"24", "OuterList"},
            {"25", "SocksList"}, {"26", "ShoesList"},   {"30", "EarList"},    {"31", "HeadList"},      {"32", "NeckList"},
            {"33", "HandList"},  {"34", "MonsterList"}, {"35", "TailList"},   {"40", "AnimalList"},    {"41", "GoodsList"},
            {"42", "FoodList"},  {"43", "BoxList"},     {"44", "LetterList"}, {"45", "BackgroundList"}};
        return names;
    }

    // Splits on whitespace, so no field can contain a space. The first word selects the kind of
    // line, and a word that is no keyword is taken as a prop id. A "#" starts a comment only as
    // the first character of the line's first word; further on it belongs to a colour.
    void ReadLine(const std::string& text, int line) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty() || words[0][0] == '#') return;
        const std::string& kind = words[0];
        // The count passed in includes the keyword, while the message leaves it out: need(4) asks
        // for three fields.
        auto need = [&](size_t n) {
            if (words.size() != n) throw Fail("'" + kind + "' takes " + std::to_string(n - 1) + " fields");
        };
        if (kind == "tab") {
            need(4);
            if (!ListNames().count(words[1])) throw Fail("unknown tab code " + words[1]);
            // A tab line must come before the props of that tab, because AddProp refuses a prop
            // whose code is not registered yet.
            tabOrder.push_back(words[1]);
            slotPaths[words[1]] = words[2];
            tabNames[words[1]] = words[3];
            listNames[words[1]] = ListNames().at(words[1]);
        } else if (kind == "lump") {
            need(7);
            // Stores the colours in the order basic, line, shade, which WriteAssetRecords depends
            // on. Of the unlock only the type is kept; Items writes the value as 0.
            lumpsInOrder.push_back({words[1], words[2], ParseUnlock(words[3]).type, {words[4], words[5], words[6]}});
        } else if (kind == "eyelump") {
            need(7);
            // Eye lumps get the fixed group "Eye" and four colours: two bases, then two sublines.
            lumpsInOrder.push_back({"Eye", words[1], ParseUnlock(words[2]).type, {words[3], words[4], words[5], words[6]}});
        } else if (kind == "palette") {
            need(3);
            paletteGroups[words[1]] = words[2];
        } else if (kind == "sign") {
            need(2);
            signLines.push_back(words[1]);
        } else if (kind == "coins") {
            need(2);
            coins = std::stoi(words[1]);
        } else if (kind == "initial") {
            // Takes any number of ids. A later "initial" line replaces the earlier one instead of
            // adding to it.
            initialIds.assign(words.begin() + 1, words.end());
        } else if (kind == "each") {
            need(4);
            ReadSeries(words[1], words[2], words[3], line);
        } else {
            if (words.size() < 3 || words.size() > 4) throw Fail("a prop line is: id unlock art [variants]");
            AddProp(kind, words[1], words[2], words.size() == 4 ? Split(words[3], ',') : std::vector<std::string>{}, line);
        }
    }

    // Common entry for single prop lines and for each member of a series, so both pass the same
    // checks: six digits, a known tab, an unused id and known palettes. The first two digits
    // choose the tab, so 201101 belongs to tab 20.
    void AddProp(const std::string& id, const std::string& unlock, const std::string& art, std::vector<std::string> variants,
                 int line) {
        if (id.size() != 6 || id.find_first_not_of("0123456789") != std::string::npos)
            throw Fail("a prop id has six digits: '" + id + "'");
        Prop prop{id, id.substr(0, 2), art, ParseUnlock(unlock), std::move(variants), line};
        if (!slotPaths.count(prop.code)) throw Fail("no tab " + prop.code + " for prop " + id);
        if (!ids.insert(id).second) throw Fail("duplicate id " + id);
        // Only the palette part is checked here; an unlock after the colon is parsed later, in
        // Variants.
        for (const std::string& variant : prop.variants) CheckPalette(Split(variant, ':')[0]);
        propsByCode[prop.code].push_back(prop);
    }

    // "each 201101 gacha hoodie/pink,sky@Pose": one prop per palette ("*" for every palette),
    // with consecutive ids from the first.
    void ReadSeries(const std::string& first, const std::string& unlock, const std::string& art, int line) {
        const size_t slash = art.find('/');
        if (slash == std::string::npos) throw Fail("a series is: each first-id unlock template/palettes[@Pose]");
        const size_t at = art.find('@');
        // Keeps the "@" with the pose, so it can be put back unchanged behind each palette.
        const std::string pose = at == std::string::npos ? "" : art.substr(at);
        // Cuts out what lies between the slash and the pose. In "hoodie/pink,sky@Pose" the slash
        // is at 6 and the "@" at 15, so 15 - 6 - 1 = 8 characters remain: "pink,sky".
        const std::string list = art.substr(slash + 1, at == std::string::npos ? std::string::npos : at - slash - 1);
        const std::vector<std::string> palettes = list == "*" ? AllPalettes() : Split(list, ',');
        if (first.size() != 6 || first.find_first_not_of("0123456789") != std::string::npos)
            throw Fail("a prop id has six digits: '" + first + "'");
        const int start = std::stoi(first);
        for (size_t i = 0; i < palettes.size(); ++i) {
            CheckPalette(palettes[i]);
            std::string id = std::to_string(start + static_cast<int>(i));
            // Turning the id into a number loses its leading zeros, so 001101 becomes "1101" and
            // is padded back to six digits. The std::min keeps the subtraction from wrapping
            // around when the number has grown to seven digits.
            id.insert(0, 6 - std::min<size_t>(6, id.size()), '0');
            // Stops a long series from running into the next tab: starting at 209995, the sixth
            // prop would be 210000, which belongs to tab 21.
            if (id.substr(0, 2) != first.substr(0, 2)) throw Fail("the series from " + first + " leaves its tab");
            AddProp(id, unlock, art.substr(0, slash + 1) + palettes[i] + pose, {}, line);
        }
    }

    std::string Slot(const Prop& prop) const { return slotPaths.at(prop.code); }

    // The picture name of a template/palette art token: "tee/pink" -> "tee_pink".
    static std::string PictureName(const std::string& art) {
        // Without an "@", find returns npos and substr then yields the whole text, so art without
        // a pose needs no case of its own. The same idiom is used for hair shapes.
        std::string name = art.substr(0, art.find('@'));
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

    // Defined only for the three hair tabs; at() throws for another code, so callers test for a
    // leading "1" first.
    std::string HairPrefix(const Prop& prop) const {
        static const std::map<std::string, std::string> prefixes = {{"10", "bangs"}, {"11", "back"}, {"12", "other"}};
        return prefixes.at(prop.code);
    }

    // Never returns null: a group without lumps throws. It supplies the colours for hair that
    // names no preset.
    const Lump* FirstLump(const std::string& group) const {
        for (const Lump& lump : lumpsInOrder)
            if (lump.group == group) return &lump;
        throw Fail("no lump in group " + group);
    }

    // Model also calls this without using the result, purely to make a misspelt lump name fail.
    const Lump& FindLump(const std::string& group, const std::string& name) const {
        for (const Lump& lump : lumpsInOrder)
            if (lump.group == group && lump.name == name) return lump;
        throw Fail("no lump " + group + "/" + name);
    }

    // Builds the fields that every prop model shares; callers add their resource fields after it.
    // The enum is stored as its number, so a gacha prop gets UnlockType 2.
    Json Base(const Prop& prop, int index, const std::string& name, const std::string& icon, const std::string& resType) const {
        return Json{{"Id", prop.id},
                    {"Name", name},
                    {"Index", index},
                    {"Category", Slot(prop)},
                    {"IconPath", icon},
                    {"ResType", resType},
                    {"UnlockType", prop.unlock.type},
                    {"UnlockValue", prop.unlock.value}};
    }

    // Adds the fields of a prop that can be coloured. Color and ColorType are written as null when
    // not given, so the keys are present in each such model.
    static void AddUnit(Json& model, const Json& resPath, const Json& color = nullptr, const Json& colorType = nullptr) {
        model["ResPath"] = resPath;
        model["Color"] = color;
        model["ColorType"] = colorType;
        model["ColorResList"] = Json::array();
    }

    // Chooses the model's form by tab code. The special tabs come before the general cases: 45 has
    // to be tested before the leading "4", or backgrounds would fall into the template/palette
    // form.
    Json Model(const Prop& prop, int index) const {
        const std::string slot = Slot(prop);
        const std::string& art = prop.art;
        if (prop.code == "00") {
            FindLump("Skin", art);
            Json model = Base(prop, index, "skin_" + art, "Icons/" + slot + "/" + art, "ColorLump");
            AddUnit(model, "ColorLumps/Skin/" + art);
            return model;
        }
        if (prop.code == "02") return EyeModel(prop, index);
        if (prop.code[0] == '1') {
            // Hair art is "shape" or "shape@preset". For "long@x" in tab 10 the name is
            // "bangs_long_x", while the composition is still "bangs_long": presets of one shape
            // share the composition and differ only in the colour lump set on it.
            const std::string shape = art.substr(0, art.find('@'));
            const std::string preset = art.find('@') == std::string::npos ? "" : art.substr(art.find('@') + 1);
            const std::string name = HairPrefix(prop) + "_" + shape + (preset.empty() ? "" : "_" + preset);
            Json model = Base(prop, index, name, "Icons/" + slot + "/" + name, "Composition");
            if (preset.empty()) {
                AddUnit(model, "Compositions/" + slot + "/" + HairPrefix(prop) + "_" + shape);
            } else {
                FindLump("Hair", preset);
                AddUnit(model, "Compositions/" + slot + "/" + HairPrefix(prop) + "_" + shape, "ColorLumps/Hair/" + preset,
                        "ColorLump");
            }
            return model;
        }
        if (prop.code == "45") {
            // Background art is split at colons, and its second part gives the name. A first part
            // of "colour" makes it a Color, anything else a Sprite; at(1) throws when the second
            // part is absent.
            const auto parts = Split(art, ':');
            const std::string name = "decorate_background_" + parts.at(1);
            Json model = Base(prop, index, name, "Icons/" + slot + "/" + name, parts[0] == "colour" ? "Color" : "Sprite");
            AddUnit(model, "Props/" + slot + "/" + name);
            return model;
        }
        // Adds the line itself, because models are built after Read has finished and its error
        // prefix no longer applies.
        if (art.find('/') == std::string::npos) throw Fail("line " + std::to_string(prop.line) + ": art is template/palette");
        const std::string name = PictureName(art);
        const std::string picture = "Props/" + slot + "/" + name;
        Json model = Base(prop, index, name, "Icons/" + slot + "/" + name, "Sprite");
        if (prop.code[0] == '4') {
            // The remaining tabs of group 4 get only a resource path, without the colour fields
            // AddUnit would add.
            model["ResPath"] = picture;
            return model;
        }
        AddUnit(model, picture);
        if (prop.code == "24") {
            if (art.find('@') == std::string::npos) throw Fail("outer wear names its pose: template/palette@Pose");
            model["PosePath"] = "Pose/" + art.substr(art.find('@') + 1);
        }
        return model;
    }

    // Eyes need two resources, so ResPath stays null and the left and right paths end in "_L" and
    // "_R". "comp:round" points to compositions and takes a starting colour; "sprite:star/pink"
    // points to the pictures star_pink_L and star_pink_R and has no colour.
    Json EyeModel(const Prop& prop, int index) const {
        const std::string slot = Slot(prop);
        const auto parts = Split(prop.art, ':');
        if (parts.size() != 2) throw Fail("eyes are comp:template or sprite:template/palette");
        const bool composition = parts[0] == "comp";
        const std::string name = PictureName(parts[1]);
        Json model = Base(prop, index, name, "Icons/" + slot + "/" + name, composition ? "Composition" : "Sprite");
        AddUnit(model, nullptr);
        const std::string folder = composition ? "Compositions/" : "Props/";
        model["LeftEyePath"] = folder + slot + "/" + name + "_L";
        model["RightEyePath"] = folder + slot + "/" + name + "_R";
        if (composition) {
            // Each two-colour eye starts in its own colour from the eye palette.
            const auto& eyes = EyeLumps();
            // Deals the colours out in turn: with five eye lumps, the eye at index 7 takes 7 % 5 =
            // 2, the third one. ArtCall uses the same formula, and both must change together or
            // the picture would show another colour than the model.
            const std::string colour = "EyeColorLumps/" + eyes[static_cast<size_t>(index) % eyes.size()]->name;
            model["LeftColor"] = colour;
            model["RightColor"] = colour;
        } else {
            model["LeftColor"] = nullptr;
            model["RightColor"] = nullptr;
        }
        model["SingleColor"] = !composition;
        return model;
    }

    // The pointers refer to elements of lumpsInOrder and hold as long as that vector is unchanged,
    // which is the case once reading is done.
    std::vector<const Lump*> EyeLumps() const {
        std::vector<const Lump*> eyes;
        for (const Lump& lump : lumpsInOrder)
            if (lump.group == "Eye") eyes.push_back(&lump);
        return eyes;
    }

    // The order is part of the data: a series with "*" gives its first id to pink and an id 12
    // higher to ink. Inserting or moving a name would shift the ids of such series, and a new last
    // name would lengthen them.
    static const std::vector<std::string>& AllPalettes() {
        static const std::vector<std::string> names = {"pink",  "peach", "lemon", "mint",  "sky",  "lilac", "cream",
                                                       "berry", "navy",  "coral", "cocoa", "snow", "ink"};
        return names;
    }

    static void CheckPalette(const std::string& palette) {
        if (std::find(AllPalettes().begin(), AllPalettes().end(), palette) == AllPalettes().end())
            throw Fail("unknown palette " + palette);
    }

    // Makes the extra colour versions of a prop. Each id is the prop's id plus a two-digit number
    // from 01, so the first variant of 201101 is 20110101; reordering the variants in the source
    // therefore changes which colour an id means.
    std::vector<Json> Variants(const Prop& prop) const {
        std::vector<std::pair<std::string, UnlockType>> wanted;
        for (const auto& token : prop.variants) {
            const auto parts = Split(token, ':');
            // Variants of a gacha prop are gacha too; those of any other prop, sign props
            // included, are free. An explicit "palette:unlock" overrides this default.
            UnlockType type = prop.unlock.type == Gacha ? Gacha : Free;
            if (parts.size() == 2) type = ParseUnlock(parts[1]).type;
            wanted.emplace_back(parts[0], type);
        }
        // Skin, eyes, hair and everything in group 4 are left out, so variants are possible in the
        // other face tabs, the clothes and group 3.
        const bool wholePicture = prop.code != "00" && prop.code != "02" && prop.code[0] != '1' && prop.code[0] != '4';
        if (!wanted.empty() && !wholePicture)
            throw Fail("prop " + prop.id + " is not a whole picture and cannot take colour variants");
        std::vector<Json> variants;
        const std::string slot = Slot(prop);
        const std::string shape = prop.art.substr(0, prop.art.find('/'));
        for (size_t i = 0; i < wanted.size(); ++i) {
            // Keeps the suffix at two digits, which also keeps the length subtraction below from
            // wrapping around.
            if (i >= 99) throw Fail("a prop has at most 99 colour variants");
            std::string suffix = std::to_string(i + 1);
            suffix.insert(0, 2 - suffix.size(), '0');
            const std::string name = shape + "_" + wanted[i].first;
            // The name records both colours, while the path is that of the plain picture: sky on
            // "tee/pink" is named "tee_pink_as_sky" but shows "tee_sky", just as a "tee/sky" prop
            // in that tab would.
            variants.push_back(Json{{"Id", prop.id + suffix},
                                    {"Name", PictureName(prop.art) + "_as_" + wanted[i].first},
                                    {"IconPath", "Icons/" + slot + "/" + name},
                                    {"ResPath", "Props/" + slot + "/" + name},
                                    {"UnlockType", wanted[i].second},
                                    {"UnlockValue", 0}});
        }
        return variants;
    }

    // The game finds a prop's variants by substring, so no prop id may hide inside another's variant.
    void CheckVariantIds(const Json& lumps) const {
        std::set<std::string> seen;
        for (const auto& lump : lumps) {
            const std::string id = lump["Id"];
            if (!seen.insert(id).second) throw Fail("duplicate colour variant id " + id);
            // The prop's own id at the front is expected; a match further in is not. Variant 01 of
            // prop 201101 is 20110101, whose last six digits are 110101, so a prop 110101 would be
            // mistaken for its owner and is rejected. When this fails, one of the two ids has to
            // change.
            for (const std::string& prop : ids)
                if (id.find(prop) != std::string::npos && id.rfind(prop, 0) != 0)
                    throw Fail("colour variant " + id + " contains the id of prop " + prop);
        }
    }

    // Shortened copy of a model for the list of props that can be won or granted. Eyes are
    // refused, so an eye prop cannot have the unlock type gacha or sign.
    Json SummaryEntry(const Prop& prop, const Json& model, int index) const {
        if (prop.code == "02") throw Fail("eyes have no whole picture and cannot be won or granted");
        Json entry;
        for (const char* key : {"Id", "Name", "Index", "Category", "IconPath", "ResType", "UnlockType", "UnlockValue"})
            entry[key] = model[key];
        // Replaces the position within the tab, copied just above, with the position in the
        // summary.
        entry["Index"] = index;
        // Reward popups show a whole picture; hair has a flattened one beside its composition.
        entry["ResPath"] =
            prop.code[0] == '1' ? Json("Props/" + Slot(prop) + "/" + model["Name"].get<std::string>()) : model["ResPath"];
        return entry;
    }

    // Groups the tabs by the first digit of their code and gives each its swatches. Tabs without a
    // palette line get null, whereas a palette group that has no lumps gives an empty list.
    Json Items() const {
        Json first = Json::array();
        for (const std::string& code : tabOrder) {
            const size_t tab = static_cast<size_t>(code[0] - '0');
            // Creates all groups up to the one needed, so a group's place in the array equals its
            // digit even if a lower one has no tabs.
            while (first.size() <= tab)
                first.push_back(Json{{"Sprite", "Tabs/tab" + std::to_string(first.size())}, {"SecItems", Json::array()}});
            // The second digit must equal the number of tabs already in the group. After 20 comes
            // 21; a 22 in its place would find one tab where two are needed and fail. This keeps
            // array positions and codes in step.
            if (first[tab]["SecItems"].size() != static_cast<size_t>(code[1] - '0'))
                throw Fail("tab " + code + " is out of order");
            Json palette = nullptr;
            if (paletteGroups.count(code)) {
                palette = Json::array();
                for (const Lump& lump : lumpsInOrder) {
                    if (lump.group != paletteGroups.at(code)) continue;
                    const bool eye = lump.group == "Eye";
                    // The tab code goes in front because tabs may share a palette group, and the
                    // same lump then needs a different id in each.
                    const std::string id = code + "_" + lump.name;
                    palette.push_back(Json{{"Id", id},
                                           {"Name", id},
                                           {"IconPath", "Swatches/" + lump.group + "/" + lump.name},
                                           {"ResPath", (eye ? "EyeColorLumps/" : "ColorLumps/" + lump.group + "/") + lump.name},
                                           {"UnlockType", lump.unlock},
                                           {"UnlockValue", 0}});
                }
            }
            first[tab]["SecItems"].push_back(Json{{"NormalSprite", "Tabs/tab_" + tabNames.at(code)},
                                                  {"PressSprite", "Tabs/tab_" + tabNames.at(code) + "_on"},
                                                  {"ColorLumps", palette}});
        }
        return Json{{"FirItems", first}};
    }

    // Turns the 15 calendar entries into rewards. Category 0 is an amount of coins with a null id;
    // category 1 is a prop with value 0. A prop must exist and have the unlock type sign, so
    // "coin:50" and the id of a sign prop are the two accepted forms.
    Json SignDays(const std::map<std::string, Json>& byId) const {
        if (signLines.size() != 15) throw Fail("the sign-in calendar has 15 days");
        Json days = Json::array();
        for (const std::string& day : signLines) {
            if (day.rfind("coin:", 0) == 0) {
                const int value = std::stoi(day.substr(5));
                days.push_back(Json{{"Id", nullptr},
                                    {"Name", std::to_string(value) + " coins"},
                                    {"Value", value},
                                    {"Category", 0},
                                    {"Round", 0}});
            } else {
                if (!byId.count(day) || byId.at(day)["UnlockType"] != Sign) throw Fail("day " + day + " is not a sign prop");
                days.push_back(Json{{"Id", day}, {"Name", byId.at(day)["Name"]}, {"Value", 0}, {"Category", 1}, {"Round", 0}});
            }
        }
        return days;
    }

    // Builds the starting outfit from the "initial" ids, keyed by tab, so a later id of the same
    // tab replaces the earlier one. Only the face, hair, skin, eye and background tabs named below
    // are read from it; upper and lower clothes are built here.
    Json InitialTemplate(const std::map<std::string, Json>& byId) const {
        std::map<std::string, Json> chosen;
        for (const std::string& id : initialIds) {
            if (!byId.count(id)) throw Fail("initial outfit names unknown prop " + id);
            chosen[id.substr(0, 2)] = byId.at(id);
        }
        // These six must be present before the object is built: the [] lookups below would
        // otherwise quietly insert null for a missing one.
        for (const char* code : {"00", "01", "02", "03", "10", "45"})
            if (!chosen.count(code)) throw Fail(std::string("initial outfit lacks category ") + code);
        // Models for the two starting clothes, which have no line of their own in the catalogue.
        // The name is also the last part of the picture path, so its spelling must match the
        // picture's.
        auto underwear = [](const std::string& id, const std::string& name, const std::string& slot) {
            Json model{{"Id", id},           {"Name", name},        {"Index", 0},
                       {"Category", slot},   {"IconPath", nullptr}, {"ResType", "Sprite"},
                       {"UnlockType", Free}, {"UnlockValue", 0}};
            AddUnit(model, "Props/Initial/" + name);
            return model;
        };
        // Back and other hair are optional: a new doll may start without them.
        auto optional = [&](const char* code) { return chosen.count(code) ? chosen.at(code) : Json(nullptr); };
        return Json{{"UnitList", Json::array({chosen["01"], chosen["03"]})},
                    {"Skin", chosen["00"]},
                    {"Eye", chosen["02"]},
                    {"Bang", chosen["10"]},
                    {"Back", optional("11")},
                    {"Other", optional("12")},
                    {"Upper", underwear("200000", "InitalUpper", "Clothes/Upper")},
                    {"Lower", underwear("210000", "InitalLower", "Clothes/Lower")},
                    {"Pants", nullptr},
                    {"Dress", nullptr},
                    {"Outer", nullptr},
                    {"Background", chosen["45"]}};
    }

    // Writes the small files that the models refer to by path: colour lumps, hair and eye
    // compositions, and poses. The folders and names must stay equal to those built in Model and
    // EyeModel, or the paths there would lead nowhere.
    void WriteAssetRecords(const fs::path& root) const {
        for (const Lump& lump : lumpsInOrder) {
            if (lump.group == "Eye") {
                Write(root / ("EyeColorLumps/" + lump.name + ".json"), Json{{"Base1", Colour(lump.colours[0])},
                                                                            {"Base2", Colour(lump.colours[1])},
                                                                            {"Subline1", Colour(lump.colours[2])},
                                                                            {"Subline2", Colour(lump.colours[3])}});
            } else {
                Write(root / ("ColorLumps/" + lump.group + "/" + lump.name + ".json"), Json{{"Id", lump.group + "/" + lump.name},
                                                                                            {"Basic", Colour(lump.colours[0])},
                                                                                            {"Line", Colour(lump.colours[1])},
                                                                                            {"Shade", Colour(lump.colours[2])}});
            }
        }
        for (const std::string& code : tabOrder) {
            for (const Prop& prop : propsByCode.at(code)) {
                const std::string slot = Slot(prop);
                if (prop.code[0] == '1') {
                    // Drops the preset, as Model does for the composition path. Props that share a
                    // shape write the same file again with the same content.
                    const std::string name = HairPrefix(prop) + "_" + prop.art.substr(0, prop.art.find('@'));
                    Json sprites = Json::array();
                    for (const char* layer : {"Base", "Subline", "Line"})
                        sprites.push_back("Props/" + slot + "/" + name + "_" + layer);
                    Write(root / ("Compositions/" + slot + "/" + name + ".json"), Json{{"Sprites", sprites}});
                } else if (prop.code == "02" && prop.art.rfind("comp:", 0) == 0) {
                    for (const char* side : {"_L", "_R"}) {
                        // Skips the five characters of "comp:" and adds the side. For a plain
                        // template name the result equals the path EyeModel stores for that eye.
                        const std::string name = prop.art.substr(5) + side;
                        Json sprites = Json::array();
                        for (const char* layer : {"Base1", "Base2", "Subline1", "Subline2", "Line"})
                            sprites.push_back("Props/" + slot + "/" + name + "_" + layer);
                        Write(root / ("Compositions/" + slot + "/" + name + ".json"), Json{{"Sprites", sprites}});
                    }
                }
            }
        }
        // Poses come as a sorted set, so a pose shared by several props is written once.
        for (const std::string& pose : Poses()) {
            const std::string base = "Props/Pose/" + pose + "_";
            Write(root / ("Pose/" + pose + ".json"),
                  Json{{"Base", base + "Base"}, {"Line", base + "Line"}, {"Subline", base + "Subline"}});
        }
    }

    // The pictures the art build draws, as calls of the functions in content/Art.cmake, so that
    // the catalogue source has one parser.
    void WriteArtManifest(const fs::path& file) const {
        std::ostringstream out;
        out << "# Written by tools/catalogue.cpp from content/catalogue.txt (target update-catalogue).\n";
        for (const std::string& pose : Poses()) out << "art_pose(" << pose << ")\n";
        for (const Lump& lump : lumpsInOrder) {
            // A hair swatch needs only the basic and line colours, an eye swatch all four. Lumps
            // of other groups produce no swatch call.
            if (lump.group == "Hair") out << "art_hair_swatch(" << Joined({lump.name, lump.colours[0], lump.colours[1]}) << ")\n";
            else if (lump.group == "Eye") out << "art_eye_swatch(" << lump.name << " " << Joined(lump.colours) << ")\n";
        }
        for (const std::string& code : tabOrder) {
            out << "art_tab(" << code << " " << tabNames.at(code) << ")\n";
            // Restarts for each tab and follows the same prop order as WriteAll, which ArtCall
            // needs to pick the matching eye colour.
            int index = 0;
            for (const Prop& prop : propsByCode.at(code)) out << ArtCall(prop, index++);
        }
        fs::create_directories(file.parent_path());
        std::ofstream stream(file, std::ios::binary);
        stream << out.str();
        if (!stream) throw Fail("cannot write " + file.string());
    }

    // Starts with "Normal", so that pose exists even if no prop names it. Tab 24 must be declared,
    // as at() throws otherwise. The text after "@" can be taken unchecked because Model has
    // already refused outer wear without one.
    std::set<std::string> Poses() const {
        std::set<std::string> poses = {"Normal"};
        for (const Prop& prop : propsByCode.at("24")) poses.insert(prop.art.substr(prop.art.find('@') + 1));
        return poses;
    }

    // Words of a CMake call; colours are quoted, as "#" would begin a comment.
    static std::string Joined(const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& word : words) {
            if (!text.empty()) text += " ";
            text += word[0] == '#' ? "\"" + word + "\"" : word;
        }
        return text;
    }

    // Returns the finished lines for one prop, each ending in a newline. The cases mirror those of
    // Model, and the names passed on must lead to the pictures that the models point to.
    std::string ArtCall(const Prop& prop, int index) const {
        const std::string slot = Slot(prop);
        const std::string& art = prop.art;
        if (prop.code == "00") {
            const Lump& lump = FindLump("Skin", art);
            return "art_skin(" + Joined({slot, art, lump.colours[0], lump.colours[1]}) + ")\n";
        }
        if (prop.code == "02") {
            const auto parts = Split(art, ':');
            // "sprite:star/pink" is split at the colon and then at the slash, giving template and
            // palette as separate arguments.
            if (parts[0] == "sprite") return "art_eye_sprite(" + slot + " " + Joined(Split(parts[1], '/')) + ")\n";
            const auto& eyes = EyeLumps();
            return "art_eye_composed(" + slot + " " + parts[1] + " " +
                   Joined(eyes[static_cast<size_t>(index) % eyes.size()]->colours) + ")\n";
        }
        if (prop.code[0] == '1') {
            const std::string shape = art.substr(0, art.find('@'));
            const std::string preset = art.find('@') == std::string::npos ? "" : art.substr(art.find('@') + 1);
            const std::string name = HairPrefix(prop) + "_" + shape;
            // Hair without a preset has a null colour in its model, but its flattened picture
            // still has to be drawn in some colour, so the first hair lump is used.
            const Lump* lump = preset.empty() ? FirstLump("Hair") : &FindLump("Hair", preset);
            // Equals the name Model gives the prop, which SummaryEntry uses for the flattened
            // picture.
            const std::string picture = preset.empty() ? name : name + "_" + preset;
            return "art_hair(" + Joined({slot, shape, name, picture, lump->colours[0], lump->colours[1]}) + ")\n";
        }
        if (prop.code == "45") {
            const auto parts = Split(art, ':');
            if (parts[0] == "colour") return "art_background_colour(" + slot + " " + parts[1] + ")\n";
            return "art_background(" + slot + " " + parts[1] + " " + Joined(Split(parts[2], '/')) + ")\n";
        }
        const std::string shape = art.substr(0, art.find('/'));
        // The pose is cut off before splitting, so "hoodie/pink@Pose" asks for hoodie in pink.
        // Each variant then adds a call with the same template and its own palette, which draws
        // the picture its ResPath names.
        std::string calls = "art_picture(" + slot + " " + Joined(Split(art.substr(0, art.find('@')), '/')) + ")\n";
        for (const auto& variant : prop.variants)
            calls += "art_picture(" + slot + " " + shape + " " + Split(variant, ':')[0] + ")\n";
        return calls;
    }
};

}  // namespace

// Exit code 2 means wrong arguments, 1 a failed run and 0 success, so a build step can tell them
// apart.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: catalogue <catalogue.txt> <resources dir> <art manifest>\n";
        return 2;
    }
    // Catches the standard base class, so errors from number parsing, the file system and the JSON
    // library are reported in the same way as Fail.
    try {
        Catalogue catalogue;
        catalogue.Read(argv[1]);
        catalogue.WriteAll(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "catalogue: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
