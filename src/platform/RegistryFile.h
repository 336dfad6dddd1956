#pragma once
#include <string>
#include <string_view>

namespace platform
{
// Stands in for the per-user registry. A key such as "software\Dravolk Games" is the
// text file "<config folder>/Dravolk Games/registry.ini" (the leading "software" part is
// dropped, deeper parts become folders); each value is one "name=value" line, the value
// taken as it is up to the line end. Other lines of the file are kept as they are.
// Key parts must be plain folder names; names may not hold "=" or line ends, values
// may not hold line ends.

// The file of a key, or empty when the key path is not usable.
std::string RegistryFilePath(std::string_view keyPath);

// Sets a text value, replacing the file through a temporary file beside it. True when
// the value was written.
bool WriteRegistryString(std::string_view keyPath, std::string_view name, std::string_view value);
} // namespace platform
