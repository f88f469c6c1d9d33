// The service's code table: a code pays only while it is enabled, unexpired and under its limit, and a
// code full of SQL punctuation is just a code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "server/GiftCodeBook.h"

namespace {

// The coins a redemption without a request id pays, or nothing.
std::optional<int> paid(GiftCodeBook& book, const std::string& code, int64_t now) {
  const RedeemAnswer answer = book.redeem(code, "", now);
  if (answer.outcome == RedeemAnswer::Outcome::Paid) return answer.coins;
  EXPECT_EQ(answer.outcome, RedeemAnswer::Outcome::Refused);
  return std::nullopt;
}

TEST(GiftCodeBook, RedeemsOnlyWithinItsLimitExpiryAndWhileEnabled) {
  GiftCodeBook book(":memory:");
  ASSERT_TRUE(book.ok()) << book.error();
  book.add({"ONCE1", 50, std::nullopt, 1, 0, false});
  book.add({"TWICE", 20, std::nullopt, 2, 0, false});
  book.add({"ANY00", 5, std::nullopt, 0, 0, false});
  book.add({"OLD00", 30, 1000, 1, 0, false});
  book.add({"OFF00", 30, std::nullopt, 0, 0, false});
  ASSERT_TRUE(book.disable("OFF00"));
  EXPECT_FALSE(book.disable("NONE0"));

  EXPECT_EQ(paid(book, "ONCE1", 10), 50);
  EXPECT_EQ(paid(book, "ONCE1", 10), std::nullopt);
  EXPECT_EQ(paid(book, "TWICE", 10), 20);
  EXPECT_EQ(paid(book, "TWICE", 10), 20);
  EXPECT_EQ(paid(book, "TWICE", 10), std::nullopt);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(paid(book, "ANY00", 10), 5);
  EXPECT_EQ(paid(book, "OLD00", 999), 30);
  book.add({"OLD01", 30, 1000, 1, 0, false});
  EXPECT_EQ(paid(book, "OLD01", 1000), std::nullopt) << "expired at its time";
  EXPECT_EQ(paid(book, "OFF00", 10), std::nullopt);
  EXPECT_EQ(paid(book, "once1", 10), std::nullopt) << "codes are case-sensitive";
  EXPECT_EQ(paid(book, "' OR 1=1 --", 10), std::nullopt);

  auto codes = book.list();
  ASSERT_EQ(codes.size(), 6u);
  EXPECT_EQ(codes[0].code, "ANY00");
  EXPECT_EQ(codes[0].redemptions, 5);
}

// A request's first answer is in the file with its redemption: a service started again gives it again.
TEST(GiftCodeBook, ARequestsAnswerOutlivesTheServiceAndIsNeverCountedTwice) {
  const auto path = std::filesystem::temp_directory_path() / ("huruf-book-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  {
    GiftCodeBook book(path.string());
    ASSERT_TRUE(book.ok()) << book.error();
    book.add({"ONCE1", 50, std::nullopt, 1, 0, false});
    EXPECT_EQ(book.redeem("ONCE1", "request-0000000001", 10).coins, 50);
  }
  GiftCodeBook again(path.string());
  const RedeemAnswer answer = again.redeem("ONCE1", "request-0000000001", 11);
  EXPECT_EQ(answer.outcome, RedeemAnswer::Outcome::Paid);
  EXPECT_EQ(answer.coins, 50);
  EXPECT_EQ(again.redeem("ONCE1", "request-0000000002", 11).outcome, RedeemAnswer::Outcome::Refused);
  EXPECT_EQ(again.list().front().redemptions, 1);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
