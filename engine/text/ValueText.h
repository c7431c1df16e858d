#pragma once
// Value text of the save document, as the JSON serializer the save format came from writes and
// reads it, so saves stay byte-compatible:
//   float/double  shortest round-trip text with ".0" on whole values: 0.1f -> "0.1", 100.0f -> "100.0",
//                 exponent form past the digit budget: 1e-7f -> "1E-07", 1e20f -> "1E+20",
//                 -0.0f -> "-0.0"; NaN -> "NaN", infinities "Infinity" / "-Infinity" (the JSON
//                 writer puts those three in quotes).
//   DateTime      ISO 8601 "yyyy-MM-ddTHH:mm:ss[.fffffff]" with trailing fraction zeros dropped,
//                 then "Z" for Utc, the local offset "+02:00" for Local, nothing for Unspecified.

#include "engine/text/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Shortest text that reads back as exactly `value`, with ".0" added to whole numbers.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

/// Reads what FormatFloat/FormatDouble write and plain invariant numbers ("12", "-3.5e2", "+1");
/// nothing for other text (empty, trailing characters, a comma). Values past the type's range
/// read as infinity, tiny ones as zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// ISO 8601 with the kind's zone suffix; a Local value carries the system zone's offset at it.
std::string FormatDate(const DateTime& value);

/// Reads ISO 8601 ("yyyy-MM-dd", optionally "THH:mm[:ss[.f...]]", optionally "Z" or an offset
/// "+HH:mm" / "+HHmm" / "+HH"). "Z" gives a Utc value, an offset a Local value converted to the
/// system zone, no zone an Unspecified value. Fraction digits past the seventh are dropped.
/// Nothing for text that is not such a date or names an impossible one.
std::optional<DateTime> ParseDate(std::string_view text);

} // namespace engine
