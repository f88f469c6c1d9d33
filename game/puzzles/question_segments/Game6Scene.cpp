#include "game/puzzles/question_segments/Game6Scene.h"

#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/PuzzleSceneParts.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/Panel_qus_item.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/SceneBasics.h"
#include "game/scenes/VideoReadyBadge.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Layout in canvas units (y up). The top bar hangs from the top edge and the hint panel (the selection
// line, the hints and the segment keys) stands on the bottom edge; the question stands fill the room
// between them.
constexpr float kTopBarHeight = 112;
constexpr float kMargin = 8;
constexpr float kContentWidth = 398;
// A question row: the question on the right (after its mark), the answer field on its left.
constexpr Vec2 kRowSize{382, 52};
constexpr float kMarkSize = 28;
constexpr Vec2 kAnswerSize{132, 40};
constexpr float kStandPadding = 8;
constexpr float kStandSpacing = 10;
// The hint panel: its tool row (the selection line, the two hints), then the rows of keys.
constexpr float kPanelWidth = 406;
constexpr float kPanelPadding = 12;
constexpr float kToolRowHeight = 60;
constexpr float kKeyHeight = 50;
constexpr float kKeySpacing = 8;
constexpr float kPanelBottom = 18;
constexpr Vec2 kHintKey{60, 60};
constexpr float kSelectionWidth = 262;

constexpr Color kAnswerField = kQuiet;
// Under the white segment keys, so that each key stands out from the light panel (3:1 and more).
constexpr Color kSolvedField{0.80f, 0.94f, 0.84f, 1};

Text& plainLabel(GameObject& object, int fontSize, Color color, bool bold) {
  auto& text = object.addComponent<Text>();
  text.fontSize = fontSize;
  text.color = color;
  text.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  text.wrap = false;
  return text;
}

// Shows the prompt under the selection line while nothing is selected.
class SelectionPrompt : public Component {
 public:
  Ref<Text> line;
  Ref<GameObject> prompt;

 protected:
  void lateUpdate() override {
    const bool empty = !line || line->text.empty();
    if (prompt && prompt->activeSelf() != empty) prompt->setActive(empty);
  }
};

// --- Templates

// A stand: a white card whose height follows its rows (the controller sizes it as it fills it).
GameObject& buildStand(World& world, GameObject* parent) {
  GameObject& stand = node(world, "pref_panel_qus_stand", parent, {}, {kContentWidth, 2 * kStandPadding});
  image(stand, panelSprite(), kCard).raycastTarget = false;
  auto& layout = stand.addComponent<VerticalLayoutGroup>();
  layout.padding = {0, 0, kStandPadding, kStandPadding};
  layout.childAlignment = TextAnchor::MiddleCenter;
  return stand;
}

GameObject& buildQuestionRow(World& world, GameObject* parent) {
  GameObject& row = node(world, "pref_panel_qus", parent, {}, kRowSize);
  auto& item = row.addComponent<Panel_qus_item>();
  const float answerX = -kRowSize.x / 2 + kAnswerSize.x / 2;
  const float markX = kRowSize.x / 2 - kMarkSize / 2 - 4;

  // Flat, unlike the keys: the field is written into, not pressed.
  GameObject& field = node(world, "field", &row, {answerX, 0}, kAnswerSize);
  Image& fieldImage = image(field, panelSprite(), kAnswerField);
  fieldImage.raycastTarget = false;
  GameObject& mark = node(world, "mark", &row, {markX, 0}, {kMarkSize, kMarkSize});
  picture(mark, emoji(world, "2753"));

  // The solved look: a green field under the answer and a tick over the question's mark.
  GameObject& solved = fill(world, "Panel_Text_ans", &row);
  GameObject& solvedField = node(world, "field", &solved, {answerX, 0}, kAnswerSize);
  image(solvedField, panelSprite(), kSolvedField).raycastTarget = false;
  GameObject& tick = node(world, "tick", &solved, {markX, 0}, {kMarkSize, kMarkSize});
  picture(tick, emoji(world, "2705"));
  solved.setActive(false);
  item.Panel_Text_ans = Ref<GameObject>(&solved);

  // The question reads from the right edge, just after its mark.
  const float questionRight = markX - kMarkSize / 2 - 8;
  const float questionLeft = answerX + kAnswerSize.x / 2 + 10;
  GameObject& question = node(world, "text_qus", &row, {(questionLeft + questionRight) / 2, 2},
                              {questionRight - questionLeft, 44});
  auto& questionText = question.addComponent<ArabicText>();
  questionText.label().fontSize = 22;
  questionText.label().color = kInk;
  questionText.label().alignment = TextAnchor::MiddleRight;
  questionText.label().wrap = false;
  questionText.label().bestFit = true;
  questionText.label().minFontSize = 15;
  item.text_qus = Ref<ArabicText>(&questionText);

  GameObject& answer = node(world, "text_ans", &row, {answerX, 3}, {kAnswerSize.x - 12, 44});
  auto& answerText = answer.addComponent<ArabicText>();
  answerText.label().fontSize = 24;
  answerText.label().fontStyle = FontStyle::Bold;
  answerText.label().color = kMutedInk;
  answerText.label().wrap = false;
  answerText.label().bestFit = true;
  answerText.label().minFontSize = 14;
  // A hint writes half the answer in the frame's green, which high contrast makes a light face colour.
  answerText.label().readsOn = Ref<Graphic>(&fieldImage);
  item.text_ans = Ref<ArabicText>(&answerText);
  AnimationClip pop;
  pop.name = "solved";
  pop.scale = {{0, {0.3f, 0.3f}}, {0.22f, {1.15f, 1.15f}}, {0.34f, {1, 1}}};
  pop.alpha = {{0, {0}}, {0.15f, {1}}};
  item.solved_effect = Ref<Animation>(&addClip(answer, pop));
  return row;
}

GameObject& buildKeyRow(World& world, GameObject* parent) {
  GameObject& row = node(world, "pref_panel_btns", parent, {}, {kContentWidth - 2 * kMargin, kKeyHeight});
  auto& layout = row.addComponent<HorizontalLayoutGroup>();
  layout.spacing = kKeySpacing;
  // The first key made stands on the right: the board reads from right to left.
  layout.reverseArrangement = true;
  layout.childAlignment = TextAnchor::MiddleCenter;
  return row;
}

GameObject& buildKey(World& world, GameObject* parent) {
  GameObject& key = node(world, "pref_btn", parent, {}, {64, kKeyHeight});
  Image& face = image(key, keySprite(), Color::white());
  auto& btn = key.addComponent<Btn6>();
  btn.background = Ref<Image>(&face);

  GameObject& label = fill(world, "text", &key);
  label.rect().sizeDelta = {-12, 0};
  label.rect().anchoredPosition = {0, 3};
  auto& text = label.addComponent<ArabicText>();
  plainLabel(label, 26, kInk, true).bestFit = true;
  text.label().minFontSize = 16;
  btn.artext = Ref<ArabicText>(&text);
  btn.text = Ref<Text>(&text.label());
  btn.text->readsOn = Ref<Graphic>(&face);

  // Where the key stood, a copy of it rises and fades when its segment is used.
  GameObject& ghost = fill(world, "fade_off", &key);
  image(ghost, keySprite(), Color::white()).raycastTarget = false;
  GameObject& ghostLabel = fill(world, "text", &ghost);
  ghostLabel.rect().sizeDelta = {-12, 0};
  ghostLabel.rect().anchoredPosition = {0, 3};
  plainLabel(ghostLabel, 26, kInk, true).bestFit = true;
  AnimationClip leave;
  leave.name = "leave";
  leave.position = {{0, {0, 0}}, {0.4f, {0, 28}}};
  leave.scale = {{0, {1, 1}}, {0.12f, {1.1f, 1.1f}}, {0.4f, {0.6f, 0.6f}}};
  leave.alpha = {{0, {1}}, {0.4f, {0}}};
  btn.fade_off = Ref<Animation>(&addClip(ghost, leave));
  ghost.setActive(false);

  key.addComponent<Button>().onClick.addListener([ref = Ref<Btn6>(&btn)] {
    if (ref) ref->click();
  });
  return key;
}

// --- Scene parts

template <class F>
std::function<void()> onController(World& world, F call) {
  return [&world, call] {
    if (auto* controller = world.findObjectOfType<Manger6>()) call(*controller);
  };
}

// The tool row: the selection line on the reading side (right), with its clear key at its end, and the
// two hints on the left.
void buildToolRow(World& world, GameObject& panel, float y, Manger6& manger) {
  GameObject& tools = node(world, "tools", &panel, {0, y}, {kContentWidth, kToolRowHeight});
  const float selectionX = kContentWidth / 2 - kSelectionWidth / 2;
  GameObject& selection =
      node(world, "panel_select", &tools, {selectionX, 0}, {kSelectionWidth, kToolRowHeight});
  image(selection, keySprite(), Color::white()).raycastTarget = false;
  manger.select_shake = Ref<Animation>(&addClip(selection, shakeClip({selectionX, 0})));

  GameObject& prompt = node(world, "prompt", &selection, {22, 3}, {kSelectionWidth - 60, 44});
  auto& promptText = prompt.addComponent<ArabicText>();
  plainLabel(prompt, 20, kMutedInk, false).bestFit = true;
  promptText.label().minFontSize = 14;
  promptText.setText("اضغط المقاطع بالترتيب");

  GameObject& line = node(world, "select_text", &selection, {22, 3}, {kSelectionWidth - 60, 48});
  Text& lineText = plainLabel(line, 28, kInk, true);
  lineText.bestFit = true;
  lineText.minFontSize = 14;
  manger.select_text = Ref<Text>(&lineText);
  auto& watch = selection.addComponent<SelectionPrompt>();
  watch.line = Ref<Text>(&lineText);
  watch.prompt = Ref<GameObject>(&prompt);

  GameObject& remove =
      node(world, "btn_remove", &selection, {-kSelectionWidth / 2 + 30, 2}, reachable(world, {44, 44}));
  // The key keeps its size; the press is taken a thumb's reach around it.
  image(remove, nullptr, Color::clear(), false);
  image(node(world, "key", &remove, {}, {44, 44}), keySprite(), kQuiet).raycastTarget = false;
  remove.addComponent<Button>().onClick.addListener(
      onController(world, [](Manger6& m) { m.removeSelect(); }));
  GameObject& cross = node(world, "icon", &remove, {0, 2}, {24, 24});
  picture(cross, emoji(world, "274c"));
  remove.setActive(false);
  manger.btn_remove = Ref<GameObject>(&remove);

  const float hintsRight = kContentWidth / 2 - kSelectionWidth - 10;
  // A thumb's width each, which on a small phone is more than the design's.
  const Vec2 hintKey = reachable(world, kHintKey);
  buildHintKey(world, "btn_help_char", tools, {hintsRight - hintKey.x / 2, 0}, kHintKey.y, "1f4a1",
               std::to_string(Manger6::hintPrice), true,
               onController(world, [](Manger6& m) { m.useCoins(); }));
  buildHintKey(world, "btn_video", tools, {hintsRight - hintKey.x * 1.5f - 8, 0}, kHintKey.y, "1f3ac",
               "مجاناً", false, onController(world, [](Manger6& m) { m.useVideo(); }));
  addVideoReadyBadge(world, tools);
}

float standHeight(std::size_t rows) {
  return static_cast<float>(rows) * kRowSize.y + 2 * kStandPadding;
}

void buildBoard(World& world, GameObject& canvas, Manger6& manger) {
  const web_item6& level = manger.web;
  const int keyRows = std::max(0, level.hh);
  const float keyHeight = std::max(kKeyHeight, minTarget(world));
  manger.keyHeight = keyHeight;
  const float keysHeight =
      keyRows == 0 ? 0
                   : static_cast<float>(keyRows) * keyHeight + static_cast<float>(keyRows - 1) * kKeySpacing;
  const std::size_t questions = level.qus.size();
  const std::size_t first = std::min<std::size_t>(questions, Manger6::rowsPerStand);
  const float questionsHeight =
      standHeight(first) + (questions > first ? kStandSpacing + standHeight(questions - first) : 0);

  // A record too large for the screen gives up some of the keys' size first (down to a thumb's), then the
  // questions'.
  const float screen = 896;
  // The panel's foot grows by the bottom inset (its keys stay above a home indicator) and the questions start
  // below the top inset.
  const float panelBottom = kPanelBottom + bottomInset(world);
  const float top = kTopBarHeight + topInset(world);
  const float fixed = top + 3 * kMargin + kPanelPadding * 2 + kToolRowHeight + panelBottom;
  float keysScale = 1;
  if (fixed + questionsHeight + keysHeight > screen && keysHeight > 0)
    // Never below a thumb: the questions give up their size instead.
    keysScale = std::clamp((screen - fixed - questionsHeight) / keysHeight,
                           std::clamp(minTarget(world) / keyHeight, 0.55f, 1.0f), 1.0f);
  const float panelHeight = kPanelPadding * 2 + kToolRowHeight + keysHeight * keysScale + panelBottom;

  // The hint panel reaches past the bottom edge: only its upper corners are round.
  GameObject& panel =
      node(world, "panel_help", &canvas, {0, (panelHeight - 40) / 2}, {kPanelWidth, panelHeight + 40});
  panel.rect().anchorMin = panel.rect().anchorMax = {0.5f, 0};
  manger.panel_help = Ref<Image>(&image(panel, panelSprite(), Color::white()));
  const float panelTop = (panelHeight + 40) / 2;
  buildToolRow(world, panel, panelTop - kPanelPadding - kToolRowHeight / 2, manger);

  const float keysY = panelTop - kPanelPadding - kToolRowHeight - kPanelPadding - keysHeight * keysScale / 2;
  if (keysHeight > 0) {
    const Vec2 traySize = Vec2{kContentWidth - 2 * kMargin, keysHeight} * keysScale + Vec2{12, 12};
    GameObject& tray = node(world, "key_tray", &panel, {0, keysY}, traySize);
    image(tray, panelSprite(), kKeyTray).raycastTarget = false;
  }
  GameObject& keys =
      node(world, "panel_btns_base", &panel, {0, keysY}, {kContentWidth - 2 * kMargin, keysHeight});
  keys.rect().localScale = {keysScale, keysScale};
  auto& keyLayout = keys.addComponent<VerticalLayoutGroup>();
  keyLayout.spacing = kKeySpacing;
  manger.panel_btns_base = Ref<GameObject>(&keys);

  const float roomTop = screen / 2 - top - kMargin;
  const float roomBottom = -screen / 2 + panelHeight + kMargin;
  const float room = roomTop - roomBottom;
  GameObject& stands =
      node(world, "panel_qus_base", &canvas, {0, (roomTop + roomBottom) / 2}, {kContentWidth, room});
  const float questionsScale = questionsHeight > room ? room / questionsHeight : 1;
  stands.rect().localScale = {questionsScale, questionsScale};
  stands.rect().sizeDelta.y = room / questionsScale;
  auto& standLayout = stands.addComponent<VerticalLayoutGroup>();
  standLayout.spacing = kStandSpacing;
  standLayout.childAlignment = TextAnchor::MiddleCenter;
  manger.panel_qus_base = Ref<GameObject>(&stands);
}

}  // namespace

void buildGame6Scene(World& world) {
  GameObject& canvas = buildSceneBasics(world);
  GameObject& controller = world.createObject("Manger6", &canvas);
  auto& manger = controller.addComponent<Manger6>();
  manger.web = HandOver::in(world).of<SegmentsHandOver>().web;
  manger.Top_panel = Ref<Image>(&buildPuzzleTopBar(world, canvas, kTopBarHeight));
  buildBoard(world, canvas, manger);
}

void registerGame6Templates(World& world) {
  world.registerTemplate("question_segments/pref_panel_qus_stand", buildStand);
  world.registerTemplate("question_segments/pref_panel_qus", buildQuestionRow);
  world.registerTemplate("question_segments/pref_panel_btns", buildKeyRow);
  world.registerTemplate("question_segments/pref_btn", buildKey);
}
