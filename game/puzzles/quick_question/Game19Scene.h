// The scene "Game19": the quick question's top bar, question card (the question with its picture or clue),
// answer row, selection row with the hint keys, and the sixteen letter buttons around its Manger19, and the
// three templates its answer row is built from (a printed word, a word to find, a letter square).
#pragma once

namespace engine {
class World;
}

void buildGame19Scene(engine::World& world);
void registerGame19Templates(engine::World& world);
