/*
 * Turns a shoe model's JSON file into a checked ShoeModelDescription, or throws ShoeAssetError at
 * the first problem, so a caller never receives a half-read one. Load maps a model id to a file
 * and hands it to LoadFile, which parses the text and passes it to FromJson, where the checking is
 * done. FromJson reads the measures through a Reader in a fixed order, because later limits are
 * computed from earlier values, then reads the sections one by one and finally checks them as a
 * set. Each error carries the file name and, for a bad value, its slash-separated path inside the
 * JSON.
 */
#include "content/shoes/ShoeModelDescription.h"

#include "content/shoes/ShoeAssetError.h"
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Vantorra::Content {

namespace {

using Json = nlohmann::ordered_json;

// Shape keys each section kind understands; anything else in a file is a typo worth reporting.
const std::map<std::string, std::vector<std::string>>& SectionKeys() {
    // Each section name maps to the shape keys it accepts. An empty list still makes the name
    // valid: a Midsole may appear, but any shape key on it is refused. ReadSection looks names up
    // here and not in KnownSections, so a new kind has to be added to both.
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"Outsole", {"thickness"}},
        {"Midsole", {}},
        {"ToeCap", {"start", "slant"}},
        {"Vamp", {"start"}},
        {"Quarter", {}},
        {"HeelCounter", {"end", "slant"}},
        {"Tongue", {"width"}},
        {"Collar", {"width"}},
        {"Eyestay", {"width"}},
        {"SidePanel", {"from", "to", "height", "slope", "thickness"}},
    };
    return keys;
}

// Typed access to one JSON object, with the file and path needed for error messages. It keeps a
// reference to the object, which must outlive it, but its own copies of the two strings.
class Reader {
public:
    Reader(const Json& object, std::string file, std::string where)
        : object(object), file(std::move(file)), where(std::move(where)) {}

    // Call this before the typed getters: find on a value that is not an object simply finds
    // nothing, so without this check such a value would read as all fallbacks.
    void RequireKeys(std::initializer_list<const char*> allowed) const {
        if (!object.is_object()) Fail(where, "expected an object");
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return it.key() == key; });
            if (!known) Fail(where + "/" + it.key(), "unknown field '" + it.key() + "'");
        }
    }

    // The limits apply only to a value present in the object; the fallback is returned as it is.
    float Number(const char* key, float fallback, float min, float max) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) Fail(Path(key), "expected a number");
        const double v = it->get<double>();
        // NaN compares false with both limits, so the range tests alone would let it through.
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream text;
            text << "value " << v << " is outside " << min << ".." << max;
            Fail(Path(key), text.str());
        }
        return static_cast<float>(v);
    }

    bool Bool(const char* key, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) Fail(Path(key), "expected true or false");
        return it->get<bool>();
    }

    // An empty string is refused even for an optional key; leaving the key out is the only way to
    // get the fallback.
    std::string String(const char* key, const std::string& fallback, bool required = false) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(Path(key), "is required");
            return fallback;
        }
        if (!it->is_string() || it->get<std::string>().empty())
            Fail(Path(key), "expected a non-empty string");
        return it->get<std::string>();
    }

    // Takes the full path instead of a key, so callers can point at nested values. Since it never
    // returns, the getters can use the iterator right after their checks.
    [[noreturn]] void Fail(const std::string& at, const std::string& message) const {
        throw ShoeAssetError(file, "at " + at + ": " + message);
    }

private:
    std::string Path(const char* key) const { return where + "/" + key; }

    const Json& object;
    std::string file;
    std::string where;
};

// Reads one entry of the sections array. `where` is its path, such as /sections/2, and a bad shape
// value extends it to /sections/2/shape/start. Without a shape object, no shape values are stored.
ShoeSectionDescription ReadSection(const Json& json, const std::string& file, const std::string& where) {
    Reader reader(json, file, where);
    reader.RequireKeys({"name", "colour", "shape"});
    ShoeSectionDescription section;
    section.name = reader.String("name", "", true);
    section.colourId = reader.String("colour", "", true);
    auto kind = SectionKeys().find(section.name);
    if (kind == SectionKeys().end()) reader.Fail(where + "/name", "unknown section '" + section.name + "'");
    auto shape = json.find("shape");
    if (shape != json.end()) {
        if (!shape->is_object()) reader.Fail(where + "/shape", "expected an object");
        for (auto it = shape->begin(); it != shape->end(); ++it) {
            const std::string at = where + "/shape/" + it.key();
            const auto& allowed = kind->second;
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                reader.Fail(at, "unknown field '" + it.key() + "' for " + section.name);
            // Shape values are fractions of the shoe's own measures; outside -1..1.5 is always a slip.
            if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < -1.0 ||
                it->get<double>() > 1.5)
                reader.Fail(at, "expected a number between -1 and 1.5");
            section.shape[it.key()] = it->get<float>();
        }
    }
    return section;
}

} // namespace

// The same ten names as the keys of SectionKeys, in an order of their own.
const std::vector<std::string>& ShoeModelDescription::KnownSections() {
    static const std::vector<std::string> names = {"Outsole", "Midsole", "Collar",      "Eyestay",
                                                   "Tongue",  "ToeCap",  "HeelCounter", "SidePanel",
                                                   "Vamp",    "Quarter"};
    return names;
}

// The result points into `sections`, so it stays valid only while that vector is neither changed
// nor destroyed. Null means the model has no such section.
const ShoeSectionDescription* ShoeModelDescription::FindSection(const std::string& name) const {
    for (const auto& section : sections)
        if (section.name == name) return &section;
    return nullptr;
}

ShoeModelDescription ShoeModelDescription::FromJson(const Json& json, const std::string& fileName) {
    Reader reader(json, fileName, "");
    reader.RequireKeys({"id",           "displayName",    "vip",        "length",       "width",
                        "height",       "soleThickness",  "toeSpring",  "heelHeight",   "collarHeight",
                        "laced",        "eyeletsPerSide", "baseColour", "throat",       "laceGap",
                        "ankleOpening", "laceStart",      "ankleDip",   "throatHeight", "toeBox",
                        "soleFlare",    "tongueRise",     "sections"});
    ShoeModelDescription d;
    d.sourceFile = fileName;
    d.modelId = reader.String("id", "", true);
    d.displayName = reader.String("displayName", d.modelId);
    d.vip = reader.Bool("vip", false);
    // Length comes first, then height, because the following limits are fractions of them. A
    // length of 0.3 allows a width of 0.06 to 0.18 and a height of 0.06 to 0.27.
    d.length = reader.Number("length", d.length, 0.1f, 1.0f);
    d.width = reader.Number("width", d.width, 0.2f * d.length, 0.6f * d.length);
    d.height = reader.Number("height", d.height, 0.2f * d.length, 0.9f * d.length);
    d.soleThickness = reader.Number("soleThickness", d.soleThickness, 0.004f, 0.4f * d.height);
    d.toeSpring = reader.Number("toeSpring", d.toeSpring, 0.0f, 0.1f * d.length);
    d.heelHeight = reader.Number("heelHeight", d.heelHeight, 0.0f, 0.25f * d.height);
    // The collar has to clear the sole at its thickest. With height 0.1, soleThickness 0.04 and
    // heelHeight 0.025 this is 0.065, so collarHeight must lie between 0.075 and 0.1.
    const float soleTop = d.soleThickness + d.heelHeight;
    d.collarHeight = reader.Number("collarHeight", d.collarHeight, soleTop + 0.1f * d.height, d.height);
    d.laced = reader.Bool("laced", d.laced);
    // The cast drops any fraction, so 4.7 gives 4 eyelets per side.
    d.eyeletsPerSide = static_cast<int>(reader.Number("eyeletsPerSide", 4.0f, 2.0f, 8.0f));
    d.baseColourId = reader.String("baseColour", d.baseColourId);
    d.throat = reader.Number("throat", d.throat, 0.4f, 0.85f);
    d.laceGap = reader.Number("laceGap", d.laceGap, 0.05f, 0.5f);
    d.ankleOpening = reader.Number("ankleOpening", d.ankleOpening, 0.3f, 0.85f);
    d.laceStart = reader.Number("laceStart", d.laceStart, 0.2f, 0.8f);
    d.ankleDip = reader.Number("ankleDip", d.ankleDip, 0.0f, 0.5f);
    d.throatHeight = reader.Number("throatHeight", d.throatHeight, 0.3f, 0.95f);
    d.toeBox = reader.Number("toeBox", d.toeBox, 0.8f, 4.0f);
    d.soleFlare = reader.Number("soleFlare", d.soleFlare, 1.0f, 1.25f);
    d.tongueRise = reader.Number("tongueRise", d.tongueRise, 0.0f, 0.2f * d.height);
    // throatHeight is a fraction of the height, so its own range cannot rule this out. With height
    // 0.1 and soleTop 0.065, a throatHeight of 0.5 puts the throat at 0.05 and fails, while 0.8
    // gives 0.08 and passes.
    if (d.throatHeight * d.height <= soleTop + 0.005f)
        reader.Fail("/throatHeight", "the throat would sit below the top of the sole");

    auto sections = json.find("sections");
    if (sections == json.end() || !sections->is_array())
        reader.Fail("/sections", "expected an array of sections");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const std::string where = "/sections/" + std::to_string(i);
        ShoeSectionDescription section = ReadSection((*sections)[i], fileName, where);
        if (!seen.insert(section.name).second)
            reader.Fail(where + "/name", "section '" + section.name + "' appears twice");
        // The name was copied into `seen` above; `section` must not be read after this move.
        d.sections.push_back(std::move(section));
    }
    if (d.sections.size() < 6 || d.sections.size() > 10)
        reader.Fail("/sections", "a shoe has 6 to 10 sections, found " + std::to_string(d.sections.size()));
    for (const char* required : {"Outsole", "Midsole"})
        if (!seen.count(required))
            reader.Fail("/sections", std::string("the section ") + required + " is required");
    if (!seen.count("Quarter") && !seen.count("Vamp"))
        reader.Fail("/sections",
                    "the upper needs a Quarter or a Vamp to cover what the other sections leave");
    // Together these three checks make a Tongue present exactly when the shoe is laced, while an
    // Eyestay stays optional on a laced one. An unlaced shoe therefore has at most eight of the
    // ten sections.
    if (!d.laced && seen.count("Eyestay")) reader.Fail("/sections", "an Eyestay needs a laced shoe");
    if (!d.laced && seen.count("Tongue")) reader.Fail("/sections", "a Tongue needs a laced shoe");
    if (d.laced && !seen.count("Tongue"))
        reader.Fail("/sections", "a laced shoe needs a Tongue under its laces");
    return d;
}

// Does not compare the id inside the file with the file's name; only Load does that.
ShoeModelDescription ShoeModelDescription::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ShoeAssetError(path, "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(engine::Resources::ParseJson(text.str(), path), path);
}

ShoeModelDescription ShoeModelDescription::Load(const std::string& modelId) {
    const std::string asset = "shoes/" + modelId;
    // The slash test keeps the id to a single name directly under shoes/, since an id like a/b
    // could otherwise still form a relative path into a subfolder.
    if (!engine::Resources::IsSafeRelativePath(asset) || modelId.find('/') != std::string::npos)
        throw ShoeAssetError(modelId, "is not a valid shoe model id");
    auto path = engine::Resources::Resolve(asset, {".json"});
    if (!path) throw ShoeAssetError(asset + ".json", "no such shoe model in the assets folder");
    ShoeModelDescription d = LoadFile(*path);
    // Ensures that the description's modelId is the very id it was requested by.
    if (d.modelId != modelId)
        throw ShoeAssetError(*path, "its id '" + d.modelId + "' does not match the file name");
    return d;
}

} // namespace Vantorra::Content
