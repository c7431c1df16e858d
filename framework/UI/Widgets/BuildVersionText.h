#pragma once
// Labels that show the application's version before their first frame: displayFormat with "{0}"
// replaced by the version ("v{0}" gives "v0.1.0"). The rich variant keeps rich-text tags of the
// format working.

#include "engine/core/Component.h"

#include <string>

namespace Kestrion::Utils {

class BuildVersionText : public engine::Behaviour {
public:
    std::string displayFormat = "v{0}";
    void Start() override;
    /// The format filled with `version` (every "{0}").
    static std::string Format(const std::string& format, const std::string& version);

protected:
    virtual bool RichText() const { return false; }
};

class BuildVersionRichText : public BuildVersionText {
protected:
    bool RichText() const override { return true; }
};

} // namespace Kestrion::Utils
