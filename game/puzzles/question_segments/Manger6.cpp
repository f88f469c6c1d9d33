#include "game/puzzles/question_segments/Manger6.h"

web_item6 Manger6::web;
