#include "game/Script_main/WebsManger.h"

void WebsManger::start() {}

bool WebsManger::startStep(int) { return false; }
