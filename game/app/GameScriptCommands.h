// The automation script commands the game adds to the engine's own, for level authors working headless.
#pragma once

#include "engine/app/AutomationScript.h"

// Every puzzle kind's commands (such as the quick question's "export FILE"), then "settle_web".
engine::GameScriptCommands gameScriptCommands();
