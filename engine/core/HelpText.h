// HelpText: the two columns of a command's help, "  --seed N              the run's random seed".
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// `usage` at `indent` spaces, `help` from `column` on (on the next line after a usage too long for the
// column); a '\n' in the help starts a line of its own in the help column.
std::string helpEntry(const std::string& usage, const std::string& help, std::size_t indent,
                      std::size_t column);

}  // namespace engine
