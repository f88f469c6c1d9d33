/*
 * Judges traced words against the reviewed list and one level's answers, tallies the bonus words,
 * and stores that tally together with its payment. The list is read on first use into a world
 * service, and each BonusWords built from it keeps only a pointer to it. Offering a word reports
 * the coins it earned but pays nothing; keepBonusWords takes that amount and writes it with the
 * words in one store transaction.
 */
#include "game/puzzles/BonusWords.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"

namespace {

constexpr const char* kListPath = "game_data/bonus_words";

// The length of the UTF-8 sequence a lead byte opens; 0 for a byte that cannot open one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // Arabic letters land here: alef is 0xD8 0xA7, and 0xD8 & 0xE0 is 0xC0.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

bool isGameLetter(std::string_view letter) {
  return std::any_of(Chars::arr.begin(), Chars::arr.end(), [&](const std::string& l) { return l == letter; });
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Calls `each` with every line of `text`.
template <class F>
void forEachLine(std::string_view text, F each) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a newline, end is npos and substr yields the whole rest. A text that ends in a
    // newline gives no extra empty line.
    each(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

int letterCount(std::string_view word) {
  int letters = 0;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = sequenceLength(static_cast<unsigned char>(word[i]));
    // One bad spot rejects the whole word: a stray continuation byte, a sequence cut off by the
    // end, or a letter outside the alphabet. An empty word never gets here and counts 0.
    if (n == 0 || i + n > word.size() || !isGameLetter(word.substr(i, n))) return -1;
    i += n;
    ++letters;
  }
  return letters;
}

BonusWordList BonusWordList::parse(std::string_view text) {
  BonusWordList list;
  // Set here because of() assigns the parsed list over the service, flag included.
  list.loaded_ = true;
  forEachLine(text, [&](std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return;
    // The cast matters: letterCount may return -1, which compared with an unsigned kShortest would
    // turn into a huge number and pass. As an int, -1 fails the same test as a word that is too
    // short.
    if (letterCount(line) < static_cast<int>(kShortest)) {
      ++list.skipped_;
      return;
    }
    list.words_.emplace(line);
  });
  return list;
}

const BonusWordList& BonusWordList::of(engine::World& world) {
  BonusWordList& list = world.service<BonusWordList>();
  if (list.loaded_) return list;
  if (const std::optional<std::string> text = world.service<engine::Resources>().text(kListPath)) {
    // Assigned into the service object itself, so references and pointers to the list stay valid.
    list = parse(*text);
    if (list.skipped_ > 0)
      engine::log::error(std::string(kListPath) + ".txt: " + std::to_string(list.skipped_) +
                         " lines are not words of 3 or more of the game's letters and were left out; "
                         "rebuild the list with the content tool");
  } else {
    // Marked as loaded although empty, so the file is looked for and the error logged only once.
    list.loaded_ = true;
    engine::log::error(std::string(kListPath) +
                       ".txt is missing, so no traced word counts as a bonus word; "
                       "rebuild it with the content tool");
  }
  return list;
}

BonusWords::BonusWords(const BonusWordList& list, std::vector<std::string> answers)
    : list_(&list), answers_(std::move(answers)) {}

bool BonusWords::isBonus(std::string_view word) const {
  // A default-constructed BonusWords has no list, so no word is a bonus there.
  return list_ && letterCount(word) >= static_cast<int>(BonusWordList::kShortest) && list_->contains(word) &&
         std::find(answers_.begin(), answers_.end(), word) == answers_.end();
}

BonusWords::Outcome BonusWords::offer(std::string_view word) {
  if (!isBonus(word)) return {};
  if (std::find(found_.begin(), found_.end(), word) != found_.end()) return {Verdict::AlreadyFound, 0};
  found_.emplace_back(word);
  // The word is already in found_, so count() includes it: the fourth word gives 4 % 5 = 4 and
  // earns 0, the fifth gives 0 and earns 10.
  return {Verdict::Found, count() % kWordsPerPayment == 0 ? kCoinsPerPayment : 0};
}

std::string BonusWords::saved() const {
  std::string out;
  for (const std::string& word : found_) out += word + "\n";
  return out;
}

void BonusWords::restore(std::string_view saved) {
  found_.clear();
  forEachLine(saved, [&](std::string_view line) {
    line = trimmed(line);
    // Repeated lines are dropped too, because the number of found words decides when the next
    // payment falls due.
    if (isBonus(line) && std::find(found_.begin(), found_.end(), line) == found_.end())
      found_.emplace_back(line);
  });
}

bool keepBonusWords(engine::KeyValueStore& store, const std::string& key, const BonusWords& words,
                    int coins) {
  const bool kept = store.transaction([&] {
    store.setString(key, words.saved());
    if (coins > 0 && CoinsManger::instance) CoinsManger::instance->addCoins(coins, CoinKind::bonus);
    return true;
  });
  // addCoins may already have run when the store fails, so the balance is loaded again to drop
  // coins that were not kept.
  if (!kept && CoinsManger::instance) CoinsManger::instance->loadBalance();
  // The coins' ledger entry moves out of the progress store now that the transaction is on disk.
  if (CoinsManger::instance) coin_ledger::settle(CoinsManger::instance->world());
  return kept;
}
