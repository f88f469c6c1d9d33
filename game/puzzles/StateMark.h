// StateMark: what a board's tiles, cells and keys show besides their colour, so that a player who cannot
// tell the state colours apart can still play. A face painted through paintState takes the colour, and the
// mark of the state that colour stands for: a tick on what is solved or found, a cross on what is wrong, a
// dot on what is selected or in use; none on a plain face. The states are the frame's: its green and the
// found words' colours, its red, its two selection colours.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace puzzle {

enum class StateMarkKind { None, Done, Wrong, Selected };

// The state the colour stands for on a board.
StateMarkKind markFor(engine::Color color);
// Paints the face and shows the matching mark in its top right corner (made on first use, as a child
// "state_mark" of the face's object).
void paintState(engine::Image& face, engine::Color color);
// The same with the state named, for a board whose colours of its own stand for it.
void paintState(engine::Image& face, engine::Color color, StateMarkKind kind);
// The mark the face shows now (None before it was ever painted so).
StateMarkKind shownMark(const engine::Image& face);

}  // namespace puzzle
