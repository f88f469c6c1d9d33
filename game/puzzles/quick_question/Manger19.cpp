#include "game/puzzles/quick_question/Manger19.h"

web_item_Ramadan Manger19::web;
