// AutoHide: hides its object a few seconds after it is shown, for a notice that needs no answer. Shown
// again, it waits the whole time again; hidden sooner (a tap), it forgets the wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AutoHide : public engine::Component {
 public:
  double seconds = 3;

 protected:
  void onEnable() override;

 private:
  engine::Routine hideLater();
};
