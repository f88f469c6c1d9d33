// What syncing must do, played by test devices against any service on loopback: one instance on SQLite
// in this process, or several programs behind HAProxy on one PostgreSQL.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/tls/SyncDevice.h"

namespace syncscenarios {

using testtls::Reply;
using testtls::SyncLink;
using testtls::TestDevice;

// Two devices of one account play offline, then sync one after the other, in both orders: each ends
// with the larger frontier, every coin change of both once, the flags set on either and every daily date.
inline void twoDevicesOfflineReachTheSameState(const SyncLink& link) {
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A syncs first" : "B syncs first");
    TestDevice a(aFirst ? "a1" : "a2"), b(aFirst ? "b1" : "b2");
    ASSERT_TRUE(a.signUp(link));
    ASSERT_EQ(b.join(link, a.transferCode(link)).status, 200);
    ASSERT_EQ(b.account(), a.account());
    a.win(4);
    a.change(30, "win");
    a.change(50, "gift");
    a.winDaily("2027-01-01");
    b.win(2);
    b.change(-10, "hint");
    b.change(7, "bonus");
    b.setReview();
    b.winDaily("2027-01-02");
    TestDevice& first = aFirst ? a : b;
    TestDevice& second = aFirst ? b : a;
    ASSERT_EQ(first.sync(link).status, 200);
    ASSERT_EQ(second.sync(link).status, 200);
    ASSERT_EQ(first.sync(link).status, 200);
    for (const TestDevice* d : {&a, &b}) {
      EXPECT_EQ(d->frontier(), 4);
      EXPECT_EQ(d->coinsChanged(), 77);
      EXPECT_EQ(d->review(), 1);
      EXPECT_EQ(d->dailyWon(), (std::set<std::string>{"2027-01-01", "2027-01-02"}));
      EXPECT_EQ(d->unconfirmed(), 0u);
    }
  }
}

// A sync whose answer was lost is sent again as it was, and a change may even appear twice in one body:
// stored once, with one seq, counted once.
inline void aChangeSentTwiceCountsOnce(const SyncLink& link) {
  TestDevice a("twice");
  ASSERT_TRUE(a.signUp(link));
  a.change(100, "purchase");
  nlohmann::json body = a.body();
  std::vector<int64_t> seqs;
  for (int send = 0; send < 2; ++send) {
    const Reply r = link.post("/v1/sync", body.dump(), a.bearer());
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body["total"], 100);
    ASSERT_EQ(r.body["changes"].size(), 1u);
    seqs.push_back(r.body["changes"][0]["seq"]);
  }
  EXPECT_EQ(seqs[0], seqs[1]);
  body["changes"].push_back(body["changes"][0]);
  body["changes"].push_back({{"id", "twice-2"}, {"amount", 5}, {"kind", "win"}});
  body["changes"].push_back({{"id", "twice-2"}, {"amount", 900}, {"kind", "win"}});
  const Reply r = link.post("/v1/sync", body.dump(), a.bearer());
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.body["total"], 105);
  EXPECT_EQ(r.body["changes"].size(), 2u);
  ASSERT_EQ(a.sync(link).status, 200);
  EXPECT_EQ(a.coinsChanged(), 105);

  // Ids are the device's to make: any of the allowed letters, spelt like a keyword or not.
  body["changes"] = nlohmann::json::array();
  for (const char* id : {"NULL", "null", "-", "_"})
    body["changes"].push_back({{"id", id}, {"amount", 1}, {"kind", "other"}});
  const Reply odd = link.post("/v1/sync", body.dump(), a.bearer());
  ASSERT_EQ(odd.status, 200) << odd.body;
  EXPECT_EQ(odd.body["total"], 109);
}

// The code's name with a wrong check, five times, kills it: the right code is refused after that. A
// right code joins once and is then used up.
inline void fiveWrongTriesKillTheCode(const SyncLink& link) {
  TestDevice a("owner"), guesser("guesser"), late("late");
  ASSERT_TRUE(a.signUp(link));
  const std::string code = a.transferCode(link);
  ASSERT_EQ(code.size(), 8u);
  std::string wrong = code;
  wrong[7] = code[7] == '2' ? '3' : '2';
  for (int t = 0; t < 5; ++t) {
    const Reply r = guesser.join(link, wrong);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.error(), "bad_code");
  }
  EXPECT_EQ(late.join(link, code).error(), "bad_code");

  const std::string fresh = a.transferCode(link);
  TestDevice b("second"), c("third");
  EXPECT_EQ(b.join(link, fresh).status, 200);
  EXPECT_EQ(c.join(link, fresh).error(), "bad_code");
  EXPECT_EQ(b.account(), a.account());
}

// A revoked account's devices are refused with their own code, and the device keeps what it had.
inline void aRevokedAccountIsRefused(const SyncLink& link,
                                     const std::function<void(const std::string&)>& revoke) {
  TestDevice a("kept"), b("other");
  ASSERT_TRUE(a.signUp(link));
  ASSERT_EQ(b.join(link, a.transferCode(link)).status, 200);
  a.win(7);
  a.change(40, "win");
  ASSERT_EQ(a.sync(link).status, 200);
  a.change(15, "win");
  revoke(a.account());
  // Three times: behind a balancer, each on another instance.
  for (int again = 0; again < 3; ++again) {
    const Reply r = a.sync(link);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.error(), "revoked");
  }
  EXPECT_EQ(a.frontier(), 7);
  EXPECT_EQ(a.coinsChanged(), 55);
  EXPECT_EQ(a.unconfirmed(), 1u);
  int status = 0;
  EXPECT_EQ(b.transferCode(link, &status), "");
  EXPECT_EQ(status, 403);
}

}  // namespace syncscenarios
