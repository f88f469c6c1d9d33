/*
 * Decides, without touching a database, what a typed transfer code leads to and which back-end a
 * location string selects; the caller of judgeTransfer carries out the verdict's delete or count.
 */
#include "server/ServiceStore.h"

#include "server/Credentials.h"
#include "server/PgStore.h"
#include "server/SqliteStore.h"

TransferVerdict judgeTransfer(const std::string& storedHash, int64_t expires, const std::string& codeHash,
                              int64_t now, JoinAnswer& answer) {
  if (expires <= now) {
    answer = {JoinAnswer::Outcome::Unknown, {}, 0, false};
    return {true, false};
  }
  if (credentials::sameHash(storedHash, codeHash)) {
    // Used up by this join.
    answer.outcome = JoinAnswer::Outcome::Joined;
    return {true, false};
  }
  answer.outcome = JoinAnswer::Outcome::WrongCheck;
  // With 4 wrong tries stored, this one makes 5: the code is dropped, not counted.
  answer.died = ++answer.wrongTries >= ServiceStore::kWrongTriesAllowed;
  return {answer.died, !answer.died};
}

std::unique_ptr<ServiceStore> openStore(const std::string& where, int connections) {
  const bool postgres = where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
  if (postgres) return std::make_unique<PgStore>(where, connections);
  return std::make_unique<SqliteStore>(where);
}
