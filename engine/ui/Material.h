// Material: named colour properties a drawing reads ("_ColorA", "_ColorB", "_ColorC" paint the
// background's three-colour gradient). Shared between the graphics that use it.
#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  void setColor(const std::string& property, Color color) { colors_[property] = color; }
  // The property's colour; white when it was never set.
  Color getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
  }
  bool hasProperty(const std::string& property) const { return colors_.count(property) != 0; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace engine
