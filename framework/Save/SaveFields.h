#pragma once
// The persisted members of a saveable or of a record inside it, in the order the saved entry lists
// them. A class describes its members in a DescribeSaveFields(SaveFields&) of its own:
//
//     void DescribeSaveFields(SaveFields& fields) override {
//         fields.Add("currency", currency).Add("unlockedIds", unlockedIds);   // own fields, declared order
//         fields.Inherit([&](SaveFields& base) { SaveableBase::DescribeSaveFields(base); });
//         fields.AddProperty<int>("Level", [this] { return level; }, [this](int v) { level = v; });
//     }
//
// Rules, kept so that documents written before stay readable and new ones stay the same text:
// - Only non-public fields are persisted. Public fields are simply never added.
// - Fields come first: the class's own in declaration order, then those of its base classes (which the
//   base describes, inside Inherit). A base's private fields are not taken when it is described as a
//   base: it adds them with AddPrivate, which only counts for the run-time class itself.
// - Public properties (getter/setter pairs, static ones too) follow every field, whatever the point
//   at which they were added.
// - Records (plain structs inside a saveable) describe their public fields the same way with a
//   non-virtual DescribeSaveFields(SaveFields&) member; they are written as nested objects.
// Supported member types: see SaveCodec.h.

#include "framework/Save/SaveFormatError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Where a read is inside the entry ("completedLevels[2].Rating") and where member values that did
/// not convert are reported. Each problem is "<path>: <reason>".
struct SaveReadContext {
    /// Path of the value being read; empty at the entry's top level.
    std::string path;
    /// Receives the problems; nullptr drops them.
    std::vector<std::string>* problems = nullptr;
};

/// Writing and reading of one member type; specialised in SaveCodec.h. A type without a
/// specialisation does not compile as a saved member.
template <typename T> struct SaveCodec;

class SaveFields {
public:
    /// A non-public field (protected, or private of the class being described). `member` must outlive
    /// this object. A name added twice keeps the first and logs an error.
    template <typename T> SaveFields& Add(std::string_view name, T& member) {
        AddMember(false, name, MakeField(member));
        return *this;
    }

    /// A private field: persisted for the run-time class itself, skipped when the class is being
    /// described as the base of another (inside Inherit).
    template <typename T> SaveFields& AddPrivate(std::string_view name, T& member) {
        if (inheritDepth == 0) Add(name, member);
        return *this;
    }

    /// A public property: `get` gives the current value, `set` takes the read one. Written after every
    /// field. Both functions must stay callable as long as this object.
    template <typename T>
    SaveFields& AddProperty(std::string_view name, std::function<T()> get, std::function<void(T)> set) {
        Member member;
        member.write = [get](std::string& out) { SaveCodec<T>::Write(out, get()); };
        member.read = [set](const nlohmann::ordered_json& json, SaveReadContext& context) {
            set(SaveCodec<T>::Read(json, context));
        };
        AddMember(true, name, std::move(member));
        return *this;
    }

    /// Runs a base class's description: its fields go after the ones added so far, its private fields
    /// are left out.
    template <typename Describe> SaveFields& Inherit(Describe&& describeBase) {
        ++inheritDepth;
        std::forward<Describe>(describeBase)(*this);
        --inheritDepth;
        return *this;
    }

    /// Compact JSON object of every member's current value: fields, then properties.
    std::string Write() const;

    /// Copies each member that `object` holds under exactly its name (case-sensitive), null included.
    /// A member whose value does not convert keeps its value and is reported to `context`; members of
    /// `object` that are not described are ignored. `object` must be a JSON object.
    void Read(const nlohmann::ordered_json& object, SaveReadContext& context) const;

    /// Member names in written order.
    std::vector<std::string> Names() const;

private:
    struct Member {
        std::string name;
        std::function<void(std::string&)> write;
        std::function<void(const nlohmann::ordered_json&, SaveReadContext&)> read;
    };

    template <typename T> static Member MakeField(T& member) {
        T* target = &member;
        Member result;
        result.write = [target](std::string& out) { SaveCodec<T>::Write(out, *target); };
        // The value is converted completely before it is assigned, so a failure leaves the field as it was.
        result.read = [target](const nlohmann::ordered_json& json, SaveReadContext& context) {
            *target = SaveCodec<T>::Read(json, context);
        };
        return result;
    }

    void AddMember(bool isProperty, std::string_view name, Member member);
    static void ReadList(const std::vector<Member>& list, const nlohmann::ordered_json& object,
                         SaveReadContext& context);

    std::vector<Member> fields;
    std::vector<Member> properties;
    int inheritDepth = 0;
};

#include "framework/Save/SaveCodec.h"
