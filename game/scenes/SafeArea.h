// Where the screens' edge items stand: clear of a phone's notch and home indicator (the platform's safe
// insets, in canvas units), and with the game's column on a wide screen. What hangs from the top edge
// moves down by the top inset, what stands on the bottom edge moves up by the bottom inset, and the bars
// behind them grow across the inset so that their colour still reaches the screen's edge.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

float topInset(const engine::World& world);
float bottomInset(const engine::World& world);

// Moves the object down by the top inset.
void belowTopInset(engine::GameObject& object);
// Moves the object up by the bottom inset.
void aboveBottomInset(engine::GameObject& object);
// A bar along the top edge (its pivot on its top side) is made taller by the top inset.
void growOverTopInset(engine::GameObject& bar);

// The design's column, 414 units wide, centred on every screen: on a tablet or a desktop window the bars
// span the window but their buttons stay with the game's content, not in the window's corners.
constexpr float kColumnWidth = 414;
// An object anchored at the screen's left or right edge is anchored at the column's edge instead, at the
// same offset: nothing changes on a phone, where the column is the screen.
void intoColumn(engine::GameObject& object);
