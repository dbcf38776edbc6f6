// The never-destroyed holder: made once on first use, from any thread, and
// left alone at exit.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "win/NeverDestroyed.h"

namespace {

// Holders at namespace scope must cost nothing at start-up and register
// nothing for exit.
static_assert(std::is_trivially_destructible<zel::NeverDestroyed<std::string>>::value,
              "a holder must not be destroyed at exit");

std::atomic<int> g_made{0};
struct Counted {
  Counted() { ++g_made; }
  int value = 7;
};

// Threads that race to use the holder first all get the one object; any
// other object made in the race is deleted, and its constructor ran at most
// once per thread. (The holders here are the test's own, so that a repeated
// run starts afresh; the test frees what they made, which a holder never
// does, so that the leak checker stays quiet.)
TEST(NeverDestroyedTest, ThreadsRacingOnFirstUseShareOneObject) {
  const int kThreads = 16;
  g_made = 0;
  zel::NeverDestroyed<Counted> counted;
  std::vector<const Counted*> seen(kThreads, nullptr);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[static_cast<size_t>(i)] = &*counted;
    });
  }
  EXPECT_EQ(counted.IfMade(), nullptr);
  go = true;
  for (std::thread& t : threads) t.join();
  ASSERT_NE(counted.IfMade(), nullptr);
  for (const Counted* p : seen) EXPECT_EQ(p, counted.IfMade());
  EXPECT_EQ(counted->value, 7);
  EXPECT_GE(g_made.load(), 1);
  EXPECT_LE(g_made.load(), kThreads);
  delete counted.IfMade();
}

TEST(NeverDestroyedTest, MakerBuildsTheObjectWithItsArguments) {
  zel::NeverDestroyed<std::string> text([] { return new std::string("en"); });
  EXPECT_EQ(*text, "en");
  text->append("-GB");
  EXPECT_EQ(*text, "en-GB");
  delete text.IfMade();
}

}  // namespace
