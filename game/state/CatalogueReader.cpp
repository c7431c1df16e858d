/*
 * Looks up members of one JSON object, checks their kind and range, and converts them to C++
 * values. Every Read overload goes through Member and assigns its output only after the checks
 * have passed, so a read that throws leaves the field as it was. Child and ForEach make nested
 * readers whose path grows with each step, which is how an error deep in the document can still
 * name its place.
 */
#include "game/state/CatalogueReader.h"

#include "engine/math/ColorUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantorra::Data {

using Json = nlohmann::ordered_json;

CatalogueReader::CatalogueReader(const Json& node, std::string fileName, std::string path)
    : node(&node), fileName(std::move(fileName)), path(std::move(path)) {}

// Reports a problem with the node itself, while FailMember reports one of its members. The root
// has an empty path, so it is shown as "(document)".
void CatalogueReader::Fail(const std::string& problem) const {
    throw CatalogueError(fileName + ": " + (path.empty() ? std::string("(document)") : path) + ": " +
                         problem);
}

std::string CatalogueReader::MemberPath(const std::string& key) const {
    return path.empty() ? key : path + "." + key;
}

void CatalogueReader::FailMember(const char* key, const std::string& problem) const {
    throw CatalogueError(fileName + ": " + MemberPath(key) + ": " + problem);
}

// Absent and null both come back as nullptr, which gives the other methods a single test for "keep
// the default". The pointer refers into the caller's document rather than to a copy. A node that
// is not an object throws, even when the member asked for is optional.
const Json* CatalogueReader::Member(const char* key) const {
    if (!node->is_object()) Fail("expected an object");
    const auto it = node->find(key);
    if (it == node->end() || it->is_null()) return nullptr;
    return &*it;
}

bool CatalogueReader::Has(const char* key) const {
    return Member(key) != nullptr;
}

// Unlike the Read overloads, this throws for an absent or null member too, so callers with an
// optional object test Has first. The child of the root under "constants" has the path
// "constants", and a bad member inside it is reported as "constants.shoeWorthLimit".
CatalogueReader CatalogueReader::Child(const char* key) const {
    const Json* member = Member(key);
    if (member == nullptr || !member->is_object()) FailMember(key, "expected an object");
    return CatalogueReader(*member, fileName, MemberPath(key));
}

void CatalogueReader::Read(const char* key, std::string& out) const {
    if (const Json* member = Member(key)) {
        if (!member->is_string()) FailMember(key, "expected text");
        out = member->get<std::string>();
    }
}

void CatalogueReader::Read(const char* key, int& out) const {
    if (const Json* member = Member(key)) {
        if (member->is_number_integer()) {
            const auto value = member->is_number_unsigned()
                                   ? static_cast<long long>(member->get<std::uint64_t>())
                                   : member->get<long long>();
            // The unsigned value is tested before the signed one because the conversion to long
            // long can wrap: 18446744073709551615 would become -1 and pass the range test below.
            if (member->is_number_unsigned() &&
                member->get<std::uint64_t>() > std::numeric_limits<int>::max())
                FailMember(key, "whole number out of range");
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                FailMember(key, "whole number out of range");
            out = static_cast<int>(value);
            return;
        }
        // A number written with a fraction or exponent is accepted when it is whole and fits an
        // int: 3.0 reads as 3, while 3.5 and 3e9 fall through to the error.
        if (member->is_number_float()) {
            const double value = member->get<double>();
            if (std::floor(value) == value && value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(value);
                return;
            }
        }
        FailMember(key, "expected a whole number");
    }
}

void CatalogueReader::Read(const char* key, float& out) const {
    if (const Json* member = Member(key)) {
        if (!member->is_number()) FailMember(key, "expected a number");
        const double value = member->get<double>();
        // Tested while still a double, because converting a value beyond the float range would not
        // give a usable number.
        if (std::fabs(value) > std::numeric_limits<float>::max()) FailMember(key, "number out of range");
        out = static_cast<float>(value);
    }
}

void CatalogueReader::Read(const char* key, bool& out) const {
    if (const Json* member = Member(key)) {
        if (!member->is_boolean()) FailMember(key, "expected true or false");
        out = member->get<bool>();
    }
}

void CatalogueReader::Read(const char* key, engine::Color& out) const {
    if (const Json* member = Member(key)) {
        if (!member->is_string()) FailMember(key, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        engine::Color parsed;
        if (!engine::ColorUtility::TryParseHtmlString(member->get<std::string>(), parsed))
            FailMember(key, "malformed colour '" + member->get<std::string>() + "'");
        out = parsed;
    }
}

void CatalogueReader::Read(const char* key, engine::Vector3& out) const {
    const Json* member = Member(key);
    if (member == nullptr) return;
    auto component = [&](const Json& value) {
        if (!value.is_number()) FailMember(key, "expected numbers for x, y and z");
        const double number = value.get<double>();
        if (std::fabs(number) > std::numeric_limits<float>::max()) FailMember(key, "number out of range");
        return static_cast<float>(number);
    };
    if (member->is_array()) {
        if (member->size() != 3) FailMember(key, "expected three numbers [x, y, z]");
        out = {component((*member)[0]), component((*member)[1]), component((*member)[2])};
        return;
    }
    if (!member->is_object()) FailMember(key, "expected {\"x\", \"y\", \"z\"} or [x, y, z]");
    // Starts from the current value, so an object may give just some components: {"y": 2} over (1,
    // 1, 1) gives (1, 2, 1). A component that is present but null is an error here, unlike a null
    // member. Working on a copy keeps the field unchanged if a later component throws.
    engine::Vector3 value = out;
    if (auto it = member->find("x"); it != member->end()) value.x = component(*it);
    if (auto it = member->find("y"); it != member->end()) value.y = component(*it);
    if (auto it = member->find("z"); it != member->end()) value.z = component(*it);
    out = value;
}

void CatalogueReader::Read(const char* key, std::vector<int>& out) const {
    const Json* member = Member(key);
    if (member == nullptr) return;
    if (!member->is_array()) FailMember(key, "expected a list of whole numbers");
    // Collected aside and moved in at the end, so a bad element does not leave a half-filled list
    // behind.
    std::vector<int> values;
    for (std::size_t i = 0; i < member->size(); ++i) {
        const Json& element = (*member)[i];
        if (!element.is_number_integer() || element.get<long long>() < std::numeric_limits<int>::min() ||
            element.get<long long>() > std::numeric_limits<int>::max())
            throw CatalogueError(fileName + ": " + MemberPath(key) + "[" + std::to_string(i) +
                                 "]: expected a whole number");
        values.push_back(element.get<int>());
    }
    out = std::move(values);
}

// The member must be present, as it is dereferenced without a test; ReadEnum ensures this with
// Has. Names match exactly, including case. The result is cast straight to the enumeration, so the
// position of a name in the table must equal the value of its enumerator. With three names the
// numbers 0 to 2 are accepted and 3 is an error.
int CatalogueReader::EnumIndex(const char* key, const std::string_view* names, std::size_t count) const {
    const Json* member = Member(key);
    if (member->is_string()) {
        const std::string text = member->get<std::string>();
        for (std::size_t i = 0; i < count; ++i)
            if (names[i] == text) return static_cast<int>(i);
        std::string allowed;
        for (std::size_t i = 0; i < count; ++i)
            allowed += (i ? ", " : "") + std::string(names[i]);
        FailMember(key, "unknown member '" + text + "' (one of: " + allowed + ")");
    }
    if (member->is_number_integer()) {
        const long long value = member->get<long long>();
        if (value >= 0 && static_cast<std::size_t>(value) < count) return static_cast<int>(value);
        FailMember(key, "member number " + std::to_string(value) + " out of range");
    }
    FailMember(key, "expected a member name");
}

void CatalogueReader::ForEach(const char* key,
                              const std::function<void(const CatalogueReader&)>& readElement) const {
    const Json* member = Member(key);
    if (member == nullptr) return;
    if (!member->is_array()) FailMember(key, "expected a list");
    for (std::size_t i = 0; i < member->size(); ++i) {
        // The index goes into the element's path, so the third entry of "content" is reported as
        // "content[2]".
        const std::string elementPath = MemberPath(key) + "[" + std::to_string(i) + "]";
        const Json& element = (*member)[i];
        if (!element.is_object())
            throw CatalogueError(fileName + ": " + elementPath + ": expected an object");
        readElement(CatalogueReader(element, fileName, elementPath));
    }
}

void CatalogueReader::ReadId(Kestrion::Data::ContentItem& item) const {
    std::string id;
    Read("id", id);
    // This test has to come first, since front() and back() below are undefined for an empty
    // string.
    if (id.empty()) Fail("missing \"id\"");
    // The cast to unsigned char lets the bytes of non-ASCII UTF-8 text through; where char is
    // signed they would be negative and count as control characters. Any ".." is refused, even
    // inside a name such as "a..b".
    const bool unsafe = id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
                        id.find("..") != std::string::npos || id.front() == ' ' || id.back() == ' ' ||
                        std::any_of(id.begin(), id.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (unsafe) Fail("id '" + id + "' cannot be part of a file name");
    item.SetId(std::move(id));
}

} // namespace Vantorra::Data
