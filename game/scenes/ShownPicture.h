// ShownPicture: a picture named by its asset path ("emoji/1f465") and read from its file when its object
// first shows. A screen's hidden buttons and closed panels leave their pictures unread until they open,
// so they cost the first frame nothing; a picture shown from the start is read as the screen is built.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ShownPicture : public engine::Component {
 public:
  std::string path;

 protected:
  void awake() override;
};
