// Named and unnamed mutexes: timed waits, recursion, release rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "win/Kernel.h"

namespace {
std::string UniqueName(const char* tag) {
  return std::string("zel-test-") + tag + "-" + std::to_string(GetCurrentProcessId());
}

TEST(Mutex, OtherThreadWaitsOnTheSameNameUntilTimeout) {
  std::string name = UniqueName("timeout");
  HANDLE a = CreateMutex(NULL, FALSE, name.c_str());
  HANDLE b = CreateMutex(NULL, FALSE, name.c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_EQ(WaitForSingleObject(a, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD result = 0, elapsed = 0;
  auto other = [&] {
    std::thread([&] {
      DWORD t0 = GetTickCount();
      result = WaitForSingleObject(b, 150);
      elapsed = GetTickCount() - t0;
      if (result == WAIT_OBJECT_0) ReleaseMutex(b);
    }).join();
  };
  other();
  EXPECT_EQ(result, static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(elapsed, 140u);
  // The owner's own second handle is the same mutex: it may take it again.
  EXPECT_EQ(WaitForSingleObject(b, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(ReleaseMutex(b));
  EXPECT_TRUE(ReleaseMutex(a));
  other();
  EXPECT_EQ(result, static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(a);
  CloseHandle(b);
}

TEST(Mutex, OwnerMayWaitAgainAndMustReleaseAsOften) {
  HANDLE m = CreateMutex(NULL, TRUE, UniqueName("recursive").c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  std::atomic<DWORD> other{0};
  auto tryOther = [&] { std::thread([&] { other = WaitForSingleObject(m, 20); }).join(); };
  EXPECT_TRUE(ReleaseMutex(m));
  tryOther();
  EXPECT_EQ(other.load(), static_cast<DWORD>(WAIT_TIMEOUT));  // still held once
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));  // not held any more
  tryOther();
  EXPECT_EQ(other.load(), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(m);
}

TEST(Mutex, UnnamedMutexSerialisesThreads) {
  HANDLE m = CreateMutex(NULL, FALSE, NULL);
  ASSERT_NE(m, nullptr);
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(WaitForSingleObject(m, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
        int v = counter;
        counter = v + 1;
        ReleaseMutex(m);
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, 4000);
  CloseHandle(m);
}

TEST(Mutex, WaitOnSomethingElseFails) {
  EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}
// Each named mutex created and closed again used to leave its shared mapping
// behind, until the process ran out of mappings.
TEST(Mutex, ClosingANamedMutexReleasesItsMapping) {
  auto mappings = [] {
    std::ifstream maps("/proc/self/maps");
    return std::count(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>(), '\n');
  };
  // Named for this process: another test program holding a mutex of the
  // same name would make the wait fail.
  const std::string name = UniqueName("mapping");
  const auto before = mappings();
  for (int i = 0; i < 2000; ++i) {
    HANDLE h = CreateMutex(NULL, FALSE, name.c_str());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ReleaseMutex(h);
    CloseHandle(h);
  }
  EXPECT_LT(mappings() - before, 100);
}

// A holder that keeps what the mutex guards in memory asks whether anybody
// else held the mutex since it last did.
TEST(Mutex, TellsWhetherTheMutexWasHeldElsewhereMeanwhile) {
  const std::string name = UniqueName("elsewhere");
  HANDLE a = CreateMutex(NULL, FALSE, name.c_str());
  HANDLE b = CreateMutex(NULL, FALSE, name.c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto take = [](HANDLE h) {
    EXPECT_EQ(WaitForSingleObject(h, 150), static_cast<DWORD>(WAIT_OBJECT_0));
    BOOL elsewhere = MutexHeldElsewhereBeforeLastWait(h);
    ReleaseMutex(h);
    return elsewhere;
  };
  EXPECT_TRUE(take(a));  // never held through this object before
  EXPECT_FALSE(take(a));
  EXPECT_FALSE(take(a));
  EXPECT_TRUE(take(b));  // another object of the same name
  EXPECT_TRUE(take(a));
  EXPECT_FALSE(take(a));
  // Another process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE c = CreateMutex(NULL, FALSE, name.c_str());
    _exit(c != nullptr && WaitForSingleObject(c, 1000) == WAIT_OBJECT_0 && ReleaseMutex(c) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(take(a));
  EXPECT_FALSE(take(a));
  // A process-local mutex has no other holders.
  HANDLE local = CreateMutex(NULL, FALSE, NULL);
  take(local);
  EXPECT_FALSE(take(local));
  EXPECT_FALSE(MutexHeldElsewhereBeforeLastWait(NULL));
  CloseHandle(local);
  CloseHandle(a);
  CloseHandle(b);
}

}  // namespace
