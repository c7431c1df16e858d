#pragma once
// A key's default as the remote-config table stores it (0 or 1).

namespace Vantorra::Analytics {

enum class BoolEnum { False = 0, True = 1 };

} // namespace Vantorra::Analytics
