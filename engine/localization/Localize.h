#pragma once
// Keeps one text in the current language: it shows the translation of `term` through the text
// setter when it is enabled, when the term changes, and whenever the language changes while it is
// enabled. The owner supplies the setter (for example one that writes a UI label).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace engine {

class Localize : public Behaviour {
public:
    using TextSetter = std::function<void(const std::string&)>;

    /// The term key; change it with SetTerm to relabel at once.
    const std::string& term() const { return termKey; }
    void SetTerm(std::string value);
    /// Where the translated text goes; applied at once when enabled.
    void SetTextSetter(TextSetter setter);
    /// Shows the current translation now (nothing without a setter or a term).
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string termKey;
    TextSetter textSetter;
    Subscription languageChanged;
};

} // namespace engine
