// The automation script commands the game adds to the engine's own, for level authors working headless.
#pragma once

#include "engine/app/AutomationScript.h"

// "export FILE": writes the open quick-question board as its level record (JSON) to FILE.
engine::GameScriptCommands gameScriptCommands();
