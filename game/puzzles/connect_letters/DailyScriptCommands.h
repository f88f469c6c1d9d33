#pragma once

#include "engine/app/AutomationScript.h"

// "date YYYY-MM-DD": the automation script moves the date the game takes for today (as --date does).
engine::GameScriptCommands dailyScriptCommands();
