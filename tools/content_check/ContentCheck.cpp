/*
 * Checks a content folder by loading its JSON and CSV files and collecting faults in one report,
 * so a single run can list many of them. The load steps come first and fill shared lookup sets
 * (shoe models, sounds, terms, animators); a generic walk then tests strings in the catalogue by
 * key and by path prefix. After it come the checks that compare libraries with each other, of
 * which the first also gathers the colours that the shoe check needs. While a run lasts, the
 * engine's asset root points at the checked folder and is put back at the end.
 */
#include "tools/content_check/ContentCheck.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/MaterialAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/localization/CsvParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace Vantorra::Tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A text equal to the prefix counts as a match, so the bare value "sprites/" is still treated as a
// sprite path.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The size test has to come first: with a shorter text the unsigned subtraction would wrap round
// and compare would throw out_of_range.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Keeps "could not be opened" (nullopt) apart from "empty file" (empty text), because Load passes
// over the first in silence while LoadTerms reports it. Binary mode leaves line endings as they
// are in the file.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Builds the member paths shown in messages. At the root there is no dot: an empty path with
// "content" gives "content", while "content[2]" with "id" gives "content[2].id".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Keeps the loaders' assets folder pointed at the checked tree for the duration of a run.
class RootScope {
public:
    // The old root is copied in the initialiser, before the body replaces it. The caches are
    // emptied so that nothing loaded under the earlier root can answer for the checked folder.
    explicit RootScope(const std::string& root) : previous(engine::Resources::AssetsRoot()) {
        engine::Resources::SetAssetsRoot(root);
        engine::SpriteAssets::ClearCache();
        engine::MaterialAssets::ClearCache();
    }
    // Runs on an exception as well, so a check that throws still leaves the process with its
    // former root and with no cached entries from the checked folder.
    ~RootScope() {
        engine::Resources::SetAssetsRoot(previous);
        engine::SpriteAssets::ClearCache();
        engine::MaterialAssets::ClearCache();
    }
    // A copy would put the root back a second time, at whatever moment it went out of scope, so
    // copying is ruled out.
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

private:
    std::string previous;
};

// Serves one run only: the sets are filled once and never cleared, and Run moves the report out.
// It keeps a reference to the options, which must outlive it.
class Checker {
public:
    explicit Checker(const ContentCheck::Options& options) : options(options), root(options.assetsRoot) {}

    // The order matters. Walk needs the shoe models, sounds, terms and animators already loaded,
    // or good references would be reported as broken. CheckShoeColours needs the colour ids and
    // names that CheckReferences gathers.
    ContentCheck::Report Run() {
        LoadShoeModels();
        LoadSounds();
        LoadTerms();
        LoadCatalogue();
        CheckAnimators();
        for (const auto& [file, document] : catalogue) Walk(file, *document, "");
        CheckReferences();
        CheckLevels();
        CheckShoeColours();
        // A member is not moved implicitly on return, so the move is spelled out to avoid copying
        // the lists.
        return std::move(report);
    }

private:
    void Fail(const std::string& file, const std::string& message) { report.problems.push_back({file, message}); }

    // Null means "nothing to check" to the callers. A file that cannot be opened gives null
    // without a problem; one that does not parse gives null and one problem carrying the parser's
    // message.
    const Json* Load(const std::string& relative) {
        auto text = ReadText(root / relative);
        if (!text) return nullptr;
        try {
            parsed[relative] = engine::Resources::ParseJson(*text, relative);
            // The address stays valid while the Checker lives, since a std::map does not move its
            // elements when others are added. The catalogue and shoeModels rely on this.
            return &parsed[relative];
        } catch (const std::exception& error) {
            Fail(relative, error.what());
            return nullptr;
        }
    }

    void LoadShoeModels() {
        std::error_code ec;
        // Having no shoes folder is not a fault in itself. The set of models then stays empty, and
        // any shoe prefab that is not registered fails where it is referenced.
        if (!fs::is_directory(root / "shoes", ec)) return;
        for (const auto& entry : fs::directory_iterator(root / "shoes", ec))
            if (entry.path().extension() == ".json") {
                const std::string relative = "shoes/" + entry.path().filename().string();
                if (const Json* model = Load(relative)) {
                    // The key is the file name without its extension: shoes/Shoe_Runner.json is
                    // stored as "Shoe_Runner", the form that prefab and sprite paths use.
                    shoeModels[entry.path().stem().string()] = model;
                }
            }
    }

    // Merges the names from both audio files into one set. Only the keys of the "sounds" object
    // count; a file without that object adds nothing.
    void LoadSounds() {
        for (const char* file : {"audio/sfx.json", "audio/music.json"})
            if (const Json* sounds = Load(file))
                if (auto it = sounds->find("sounds"); it != sounds->end() && it->is_object())
                    for (const auto& [name, value] : it->items()) soundNames.insert(name);
    }

    void LoadTerms() {
        const std::string file = "localization/terms.csv";
        auto text = ReadText(root / file);
        if (!text) {
            Fail(file, "missing: no localisation table");
            return;
        }
        try {
            const auto rows = engine::CsvParser::Parse(*text, file);
            // With no rows, englishTerms stays empty, which turns off the localisation test in
            // CheckString.
            if (rows.empty()) return;
            // Zero doubles as "not found", because column 0 holds the keys. A header of Key,
            // English, German gives 1.
            std::size_t english = 0;
            for (std::size_t c = 0; c < rows[0].size(); ++c)
                if (rows[0][c] == "English") english = c;
            if (english == 0) {
                Fail(file, "no English column");
                return;
            }
            for (std::size_t r = 1; r < rows.size(); ++r) {
                // Rows without a key are allowed as spacers and take no part in the checks.
                if (rows[r].empty() || rows[r][0].empty()) continue;
                // The key is recorded even if its English text turns out to be missing, so that
                // gap is reported once here and not again for each reference. Messages count rows
                // from 1 with the header included, so rows[1] is "row 2".
                if (!englishTerms.insert(rows[r][0]).second)
                    Fail(file, "row " + std::to_string(r + 1) + ": key '" + rows[r][0] + "' appears twice");
                // A row may have fewer cells than the header, so its length is tested before the
                // English cell is read.
                if (english >= rows[r].size() || rows[r][english].empty())
                    Fail(file, "row " + std::to_string(r + 1) + ": key '" + rows[r][0] + "' has no English text");
            }
        } catch (const std::exception& error) {
            Fail(file, error.what());
        }
    }

    // Unlike the shoes and animators folders, this one is required, and its absence is a problem.
    // Only files directly inside it are read, not those in subfolders.
    void LoadCatalogue() {
        std::error_code ec;
        if (!fs::is_directory(root / "Content", ec)) {
            Fail("Content", "missing: no catalogue folder");
            return;
        }
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(root / "Content", ec))
            if (entry.path().extension() == ".json") files.push_back("Content/" + entry.path().filename().string());
        // Directory order is unspecified. Sorting makes the later checks visit the files, and so
        // report their problems, in the same order on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            if (const Json* document = Load(file)) catalogue.emplace_back(file, document);
    }

    void CheckAnimators() {
        std::error_code ec;
        if (!fs::is_directory(root / "animators", ec)) return;
        for (const auto& entry : fs::directory_iterator(root / "animators", ec)) {
            if (entry.path().extension() != ".json") continue;
            const std::string relative = "animators/" + entry.path().filename().string();
            // A file that cannot be read goes to the parser as empty text, so it meets the same
            // error handling as a malformed one.
            auto text = ReadText(entry.path());
            try {
                engine::AnimatorController::Parse(text.value_or(""), relative);
                // Reached only if Parse did not throw. A broken controller is therefore reported
                // itself and also leaves references to it unresolved.
                animatorNames.insert(entry.path().stem().string());
            } catch (const std::exception& error) {
                Fail(relative, error.what());
            }
        }
    }

    // ---- generic walk: ids, asset paths and localisation keys wherever they appear ----

    void Walk(const std::string& file, const Json& node, const std::string& path) {
        // Descends depth first and builds the path as it goes, such as "content[2].icon". Only
        // strings held under a key reach CheckString, because the key helps decide which rules
        // apply; plain strings in an array are passed over.
        if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) Walk(file, node[i], path + "[" + std::to_string(i) + "]");
            return;
        }
        if (!node.is_object()) return;
        for (const auto& [key, value] : node.items()) {
            const std::string member = Join(path, key);
            if (value.is_string()) {
                CheckString(file, member, key, value.get<std::string>());
            } else {
                Walk(file, value, member);
            }
        }
    }

    // These are plain substring tests, so "a..b" is refused as well as "../b".
    static bool IsUnsafeId(const std::string& id) {
        return id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
               id.find("..") != std::string::npos;
    }

    static bool IsLocalisationKey(const std::string& key) {
        return EndsWith(key, "LocalizationKey") || EndsWith(key, "Localization");
    }

    void CheckString(const std::string& file, const std::string& member, const std::string& key,
                     const std::string& value) {
        // The suffix test is case-sensitive, so "id" needs its own comparison beside names such as
        // "shoeId". An empty id is not judged here; Ids reports it for the lists it reads.
        const bool isIdField = key == "id" || (EndsWith(key, "Id") && !value.empty());
        if (isIdField && IsUnsafeId(value))
            Fail(file, member + ": id '" + value + "' contains a path separator or \"..\"");
        // If no term was loaded, this test is off; otherwise one unreadable table would add a
        // problem for each key in the catalogue.
        if (IsLocalisationKey(key) && !value.empty() && !englishTerms.empty() && !englishTerms.count(value))
            Fail(file, member + ": localisation key '" + value + "' has no text in localization/terms.csv");
        if (key == "paintingSFX" && !value.empty() && !soundNames.count(value))
            Fail(file, member + ": sound '" + value + "' is not in audio/sfx.json");
        // The value's prefix picks the kind of asset, so a path is checked under whatever key it
        // stands. The prefixes exclude one another. For animators, substr(10) removes
        // "animators/", leaving the file stem that CheckAnimators stored.
        if (StartsWith(value, "sprites/")) CheckAsset(file, member, "sprite", value, SpriteResolves(value));
        else if (StartsWith(value, "prefabs/")) CheckAsset(file, member, "prefab", value, PrefabResolves(value));
        else if (StartsWith(value, "materials/"))
            CheckAsset(file, member, "material", value, engine::MaterialAssets::Exists(value));
        else if (StartsWith(value, "animators/"))
            CheckAsset(file, member, "animator", value, animatorNames.count(value.substr(10)) != 0);
    }

    void CheckAsset(const std::string& file, const std::string& member, const char* kind, const std::string& value,
                    bool resolves) {
        // Resolving comes before the pending list: an entry that is still listed there but now
        // resolves produces no note.
        if (resolves) return;
        if (options.pendingAssets.count(value)) {
            // Each pending path is noted once however often it is used. The search through the
            // list keeps the notes in the order they were first met.
            if (std::find(report.notes.begin(), report.notes.end(), value) == report.notes.end())
                report.notes.push_back(value);
            return;
        }
        Fail(file, member + ": " + kind + " '" + value + "' does not resolve");
    }

    // A design's reference picture is drawn from its shoe model, so "sprites/designs/<model>_<design>"
    // resolves when that model exists; any other sprite must be a file or have a generator.
    bool SpriteResolves(const std::string& path) const {
        if (engine::SpriteAssets::Exists(path)) return true;
        const std::string designs = "sprites/designs/";
        if (!StartsWith(path, designs)) return false;
        const std::string name = path.substr(designs.size());
        // Model names contain underscores themselves, so the name cannot simply be split at one;
        // each known model is tried as a prefix instead. "Shoe_Runner_Design1" matches the model
        // Shoe_Runner, while "Shoe_Runner_" fails the length test because no design follows. The
        // design part itself is not looked up.
        for (const auto& [model, document] : shoeModels)
            if (StartsWith(name, model + "_") && name.size() > model.size() + 1) return true;
        return false;
    }

    // Shoes are built from their model parameters: "prefabs/shoes/<model>" and "<model>_Shop".
    bool PrefabResolves(const std::string& path) const {
        if (options.registeredPrefabs.count(path)) return true;
        const std::string shoes = "prefabs/shoes/";
        if (!StartsWith(path, shoes)) return false;
        std::string model = path.substr(shoes.size());
        // Removes the five characters of "_Shop", so "Shoe_Runner_Shop" and "Shoe_Runner" both
        // look up the model Shoe_Runner.
        if (EndsWith(model, "_Shop")) model.resize(model.size() - 5);
        return shoeModels.count(model) != 0;
    }

    // ---- id references between libraries ----

    const Json* Document(const std::string& name) const {
        // Gives null if the library is absent or did not parse. Ids answers null with an empty set
        // and ExpectDefault returns at once, so callers can pass the result straight on.
        for (const auto& [file, document] : catalogue)
            if (file == "Content/" + name + ".json") return document;
        return nullptr;
    }

    // Collects ids and reports missing or repeated ones on the way, so each list should go through
    // here once per run or its problems would appear twice. The lists of one call share a single
    // set, and an id in two of them counts as repeated.
    std::set<std::string> Ids(const Json* document, std::initializer_list<const char*> lists,
                              const std::string& file) {
        std::set<std::string> ids;
        if (!document) return ids;
        for (const char* list : lists) {
            auto it = document->find(list);
            if (it == document->end() || !it->is_array()) continue;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& record = (*it)[i];
                if (!record.is_object()) continue;
                auto id = record.find("id");
                // The type is tested before the value is read, since get<std::string>() throws on
                // a number or null. Empty ids never enter the set, which makes later lookups of an
                // empty id fail.
                if (id == record.end() || !id->is_string() || id->get<std::string>().empty()) {
                    Fail(file, std::string(list) + "[" + std::to_string(i) + "]: record has no id");
                    continue;
                }
                if (!ids.insert(id->get<std::string>()).second)
                    Fail(file, std::string(list) + "[" + std::to_string(i) + "]: id '" + id->get<std::string>() +
                                   "' appears twice");
            }
        }
        return ids;
    }

    // Gives empty text for a missing member or one that is not a string. Json::find returns end()
    // on anything but an object, so array elements of another type can be passed without a test.
    static std::string Text(const Json& object, const char* key) {
        auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // There is no exemption for an empty id: a record that leaves out the member arrives here as
    // "" and is reported.
    void Expect(const std::string& file, const std::string& member, const std::string& id,
                const std::set<std::string>& ids, const char* kind) {
        if (!ids.count(id)) Fail(file, member + ": no " + std::string(kind) + " with id '" + id + "'");
    }

    void ExpectDefault(const std::string& file, const Json* document, const char* key,
                       const std::set<std::string>& ids, const char* kind) {
        if (!document) return;
        auto constants = document->find("constants");
        // A library without a constants object is passed over, but once the object is there, a
        // missing key reads as "" and is reported.
        if (constants == document->end() || !constants->is_object()) return;
        const std::string id = Text(*constants, key);
        if (!ids.count(id))
            Fail(file, "constants." + std::string(key) + ": default id '" + id + "' names no " + kind);
    }

    // Collects the ids of each library first and then compares the references with them. It also
    // fills colourIds and colourNames, which WalkSelectors and CheckShoeColours read, so the
    // colour library must be handled before either runs.
    void CheckReferences() {
        const Json* accessories = Document("AccessoriesLibrary");
        const Json* brushes = Document("BrushLibrary");
        const Json* colours = Document("ColorLibrary");
        const Json* designers = Document("DesignerLibrary");
        const Json* environments = Document("EnvironmentLibrary");
        const Json* gifts = Document("DailyGiftLibrary");

        const auto laces = Ids(accessories, {"lacesAccessoryData"}, "Content/AccessoriesLibrary.json");
        const auto boxes = Ids(accessories, {"shoeBoxAccessoryData"}, "Content/AccessoriesLibrary.json");
        const auto paints = Ids(accessories, {"premiumPaintAccessoryData"}, "Content/AccessoriesLibrary.json");
        // A gift may hand out any kind of accessory, so gifts are compared with the union, while
        // the default ids below are compared with the laces or the boxes alone.
        std::set<std::string> allAccessories = laces;
        allAccessories.insert(boxes.begin(), boxes.end());
        allAccessories.insert(paints.begin(), paints.end());
        const auto brushIds = Ids(brushes, {"content"}, "Content/BrushLibrary.json");
        const auto sizeIds = Ids(brushes, {"brushSizeData"}, "Content/BrushLibrary.json");
        colourIds = Ids(colours, {"content"}, "Content/ColorLibrary.json");
        if (colours)
            if (auto it = colours->find("content"); it != colours->end() && it->is_array())
                for (const auto& colour : *it)
                    if (colour.is_object()) colourNames.insert(Text(colour, "_name"));
        const auto designerIds = Ids(designers, {"content"}, "Content/DesignerLibrary.json");
        const auto environmentIds = Ids(environments, {"content"}, "Content/EnvironmentLibrary.json");
        // The set is dropped on purpose: the call is made for its reports of missing and repeated
        // ids.
        Ids(gifts, {"content"}, "Content/DailyGiftLibrary.json");

        ExpectDefault("Content/AccessoriesLibrary.json", accessories, "defaultUnlockedLacesId", laces, "laces");
        ExpectDefault("Content/AccessoriesLibrary.json", accessories, "defaultUnlockedShoeBoxId", boxes, "shoe box");
        ExpectDefault("Content/BrushLibrary.json", brushes, "defaultSetBrushId", brushIds, "brush");
        ExpectDefault("Content/BrushLibrary.json", brushes, "defaultSetBrushSize", sizeIds, "brush size");

        // Every level-library variant must offer the VIP shoes the gift schedule hands out.
        for (const auto& [file, document] : catalogue) {
            if (!StartsWith(file, "Content/LevelLibrary")) continue;
            // Normal and VIP levels are collected in separate calls so that an id found in both
            // gets its own message below.
            const auto normal = Ids(document, {"normalLevelData"}, file);
            const auto vip = Ids(document, {"vipLevelData"}, file);
            for (const auto& id : normal)
                if (vip.count(id)) Fail(file, "level id '" + id + "' is both a normal and a VIP level");
            // A gift shoe is looked up in each level library separately, so one wrong shoeId can
            // give a problem per variant. The problem is filed under the gift library, with the
            // variant named at the end.
            if (gifts)
                if (auto it = gifts->find("content"); it != gifts->end() && it->is_array())
                    for (std::size_t i = 0; i < it->size(); ++i)
                        if ((*it)[i].is_object() && Text((*it)[i], "giftType") == "Shoe" && !vip.count(Text((*it)[i], "shoeId")))
                            Fail("Content/DailyGiftLibrary.json", "content[" + std::to_string(i) + "].shoeId: no VIP level with id '" +
                                                                      Text((*it)[i], "shoeId") + "' in " + file);
        }

        if (gifts)
            if (auto it = gifts->find("content"); it != gifts->end() && it->is_array())
                for (std::size_t i = 0; i < it->size(); ++i) {
                    const Json& gift = (*it)[i];
                    if (!gift.is_object()) continue;
                    const std::string at = "content[" + std::to_string(i) + "]";
                    // Gifts of type "Shoe" were compared with the VIP levels above, so only
                    // accessories and brushes are handled here.
                    const std::string type = Text(gift, "giftType");
                    if (type == "Accessory")
                        Expect("Content/DailyGiftLibrary.json", at + ".accessoryId", Text(gift, "accessoryId"), allAccessories, "accessory");
                    else if (type == "Brush")
                        Expect("Content/DailyGiftLibrary.json", at + ".brushId", Text(gift, "brushId"), brushIds, "brush");
                }

        if (environments)
            if (auto it = environments->find("content"); it != environments->end() && it->is_array())
                for (std::size_t i = 0; i < it->size(); ++i) {
                    auto occluded = (*it)[i].find("occludedUpgrades");
                    if (occluded == (*it)[i].end() || !occluded->is_array()) continue;
                    for (std::size_t j = 0; j < occluded->size(); ++j)
                        Expect("Content/EnvironmentLibrary.json",
                               "content[" + std::to_string(i) + "].occludedUpgrades[" + std::to_string(j) + "].environmentId",
                               Text((*occluded)[j], "environmentId"), environmentIds, "environment");
                }

        // Designer and colour selectors can sit anywhere (levels, the debug level, challenges).
        for (const auto& [file, document] : catalogue) WalkSelectors(file, *document, "", designerIds);
    }

    void WalkSelectors(const std::string& file, const Json& node, const std::string& path,
                       const std::set<std::string>& designerIds) {
        // Uses the same path building as Walk, but tests a whole object for two known members
        // before going into its children. An empty selector fails here, since Expect does not
        // excuse it.
        if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i)
                WalkSelectors(file, node[i], path + "[" + std::to_string(i) + "]", designerIds);
            return;
        }
        if (!node.is_object()) return;
        if (auto it = node.find("designerId"); it != node.end() && it->is_string())
            Expect(file, Join(path, "designerId"), it->get<std::string>(), designerIds, "designer");
        // Selectors must use a colour's id; its name is accepted only in the shoe models.
        if (auto it = node.find("colorId"); it != node.end() && it->is_string())
            Expect(file, Join(path, "colorId"), it->get<std::string>(), colourIds, "colour");
        for (const auto& [key, value] : node.items())
            if (value.is_structured()) WalkSelectors(file, value, Join(path, key), designerIds);
    }

    // ---- levels and shoe models ----

    void CheckLevelList(const std::string& file, const Json& levels, const std::string& list) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Json& level = levels[i];
            if (!level.is_object()) continue;
            // The level's id follows its index to make the message easier to trace, as in
            // "normalLevelData[0] (Shoe_Runner): has no designs".
            const std::string at = list + "[" + std::to_string(i) + "] (" + Text(level, "id") + ")";
            auto designs = level.find("designs");
            // Leaving on an empty array also protects the next test, which reads element 0;
            // indexing past the end of a const Json array is undefined.
            if (designs == level.end() || !designs->is_array() || designs->empty()) {
                Fail(file, at + ": has no designs");
                continue;
            }
            if (Text((*designs)[0], "designType") != "Guided")
                Fail(file, at + ": first design '" + Text((*designs)[0], "id") + "' is not a Guided design");
            // A new set for each level: "Design1" may occur in many levels but only once within
            // one.
            std::set<std::string> designIds;
            for (std::size_t d = 0; d < designs->size(); ++d)
                if (!designIds.insert(Text((*designs)[d], "id")).second)
                    Fail(file, at + ".designs[" + std::to_string(d) + "]: design id '" + Text((*designs)[d], "id") +
                                   "' appears twice");
        }
    }

    void CheckLevels() {
        for (const auto& [file, document] : catalogue) {
            if (StartsWith(file, "Content/LevelLibrary")) {
                for (const char* list : {"normalLevelData", "vipLevelData"})
                    if (auto it = document->find(list); it != document->end() && it->is_array())
                        CheckLevelList(file, *it, list);
            }
            if (file == "Content/GameLibrary.json")
                if (auto constants = document->find("constants"); constants != document->end())
                    if (auto debug = constants->find("debugLevelData"); debug != constants->end() && debug->is_object())
                        CheckLevelList(file, Json::array({*debug}), "constants.debugLevelData");
        }
    }

    void CheckShoeColours() {
        // Without any colours loaded, each section of each model would be reported, so the check
        // is left out.
        if (colourIds.empty() && colourNames.empty()) return;
        // Shoe models name colours the way the painter does: by the colour's name or its id.
        auto known = [&](const std::string& colour) { return colourNames.count(colour) || colourIds.count(colour); };
        for (const auto& [model, document] : shoeModels) {
            const std::string file = "shoes/" + model + ".json";
            const std::string base = Text(*document, "baseColour");
            // The base colour is optional, so empty text passes; a section's colour is looked up
            // whatever it holds.
            if (!base.empty() && !known(base))
                Fail(file, "baseColour: colour '" + base + "' is not in the colour library");
            auto sections = document->find("sections");
            if (sections == document->end() || !sections->is_array()) continue;
            for (std::size_t i = 0; i < sections->size(); ++i) {
                const std::string colour = Text((*sections)[i], "colour");
                if (!known(colour))
                    Fail(file, "sections[" + std::to_string(i) + "] (" + Text((*sections)[i], "name") +
                                   "): target colour '" + colour + "' is not in the colour library");
            }
        }
    }

    const ContentCheck::Options& options;
    fs::path root;
    ContentCheck::Report report;
    // Owns the parsed documents. The pointers in catalogue and shoeModels lead into this map, so
    // entries must not be removed during a run.
    std::map<std::string, Json> parsed;
    std::vector<std::pair<std::string, const Json*>> catalogue;
    std::map<std::string, const Json*> shoeModels;
    std::set<std::string> soundNames;
    std::set<std::string> englishTerms;
    std::set<std::string> animatorNames;
    std::set<std::string> colourIds;
    std::set<std::string> colourNames;
};

} // namespace

ContentCheck::Report ContentCheck::Run(const Options& options) {
    // It needs a name: an unnamed temporary would put the old root back before the checker
    // started. Declared first, it outlasts the checker.
    RootScope scope(options.assetsRoot);
    return Checker(options).Run();
}

// A file that cannot be opened gives an empty set, so nothing is treated as pending.
std::set<std::string> ContentCheck::ReadPendingList(const std::string& filePath) {
    std::set<std::string> entries;
    std::ifstream in(filePath);
    std::string line;
    while (std::getline(in, line)) {
        // The line is cut at the first '#' wherever it stands, so a listed path cannot contain
        // that character.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // The carriage return is trimmed with the blanks, so files with Windows line endings work
        // too: "  sprites/a  # later" gives "sprites/a".
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        entries.insert(line.substr(first, last - first + 1));
    }
    return entries;
}

} // namespace Vantorra::Tools
