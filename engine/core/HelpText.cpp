#include "engine/core/HelpText.h"

#include <algorithm>

namespace engine {

std::string helpEntry(const std::string& usage, const std::string& help, std::size_t indent,
                      std::size_t column) {
  std::string entry = std::string(indent, ' ') + usage;
  // A usage too long for its column leaves the help to the next line.
  if (entry.size() + 2 > column) entry += "\n";
  entry.resize(entry.back() == '\n' ? entry.size() + column : column, ' ');
  for (char c : help) entry += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
  return entry;
}

}  // namespace engine
