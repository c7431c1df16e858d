#include "framework/Save/SaveFields.h"

#include "engine/core/Log.h"
#include "framework/Save/SaveJsonText.h"

#include <algorithm>

void SaveFields::AddMember(bool isProperty, std::string_view name, Member member) {
    const auto sameName = [&](const Member& existing) { return existing.name == name; };
    if (std::any_of(fields.begin(), fields.end(), sameName) ||
        std::any_of(properties.begin(), properties.end(), sameName)) {
        engine::Log::Error("[SaveFields]:: the member \"" + std::string(name) +
                           "\" is described twice; only the first is saved");
        return;
    }
    member.name = std::string(name);
    (isProperty ? properties : fields).push_back(std::move(member));
}

std::string SaveFields::Write() const {
    std::string out = "{";
    bool first = true;
    for (const auto* list : {&fields, &properties}) {
        for (const Member& member : *list) {
            if (!first) out += ',';
            first = false;
            SaveJsonText::AppendString(out, member.name);
            out += ':';
            member.write(out);
        }
    }
    out += '}';
    return out;
}

void SaveFields::ReadList(const std::vector<Member>& list, const nlohmann::ordered_json& object,
                          SaveReadContext& context) {
    for (const Member& member : list) {
        const auto found = object.find(member.name);
        if (found == object.end()) continue;
        SaveReadContext child;
        child.path = context.path.empty() ? member.name : context.path + "." + member.name;
        child.problems = context.problems;
        try {
            member.read(*found, child);
        } catch (const SaveFormatError& error) {
            if (context.problems != nullptr) context.problems->push_back(child.path + ": " + error.what());
        } catch (const nlohmann::ordered_json::exception& error) {
            if (context.problems != nullptr) context.problems->push_back(child.path + ": " + error.what());
        }
    }
}

void SaveFields::Read(const nlohmann::ordered_json& object, SaveReadContext& context) const {
    if (!object.is_object()) {
        if (context.problems != nullptr)
            context.problems->push_back((context.path.empty() ? std::string("entry") : context.path) +
                                        ": expected an object");
        return;
    }
    ReadList(fields, object, context);
    ReadList(properties, object, context);
}

std::vector<std::string> SaveFields::Names() const {
    std::vector<std::string> names;
    for (const auto* list : {&fields, &properties})
        for (const Member& member : *list)
            names.push_back(member.name);
    return names;
}
