// Toolkit threads on the virtual clock: deadlines, pause and resume, stopping, shutdown.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "core_support.h"
#include "toolkit/thread.h"

namespace core_test {
namespace {

using Seen = std::vector<std::pair<int, int64_t>>;

// What the ticking threads saw: (period, clock) at each wake-up.
struct Ticks {
    std::mutex mutex;
    Seen seen;
    void add(int period) {
        std::lock_guard lock(mutex);
        seen.emplace_back(period, tk::ElapsedMilliseconds());
    }
    Seen take() {
        std::lock_guard lock(mutex);
        return std::exchange(seen, {});
    }
};

struct Ticker {
    int period;
    Ticks* ticks;
};

void Tick(void* argument) {
    auto* ticker = static_cast<Ticker*>(argument);
    while (tk::Delay(ticker->period))
        ticker->ticks->add(ticker->period);
}

using Threads = CoreTest;

TEST_F(Threads, VirtualClockWakesDeadlinesInOrder) {
    Ticks ticks;
    Ticker slow{30, &ticks};
    Ticker fast{20, &ticks};
    const tk::Thread a = tk::CreateThread(Tick, &slow);
    const tk::Thread b = tk::CreateThread(Tick, &fast);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    const int64_t t0 = driver.now();
    driver.advance(50);
    // Every deadline up to 50 has run, in order, and both threads wait again.
    EXPECT_EQ(ticks.take(), (Seen{{20, t0 + 20}, {30, t0 + 30}, {20, t0 + 40}}));
    driver.advance(9);
    EXPECT_TRUE(ticks.take().empty());
    driver.advance(1);
    Seen both = ticks.take();
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (Seen{{20, t0 + 60}, {30, t0 + 60}}));
    // Delay on the user-interface thread lets time pass the same way.
    EXPECT_TRUE(tk::Delay(25));
    EXPECT_EQ(ticks.take(), (Seen{{20, t0 + 80}}));
    EXPECT_EQ(tk::ElapsedMilliseconds(), t0 + 85);
    EXPECT_TRUE(tk::IsThread(a));
    tk::StopThread(a);
    tk::StopThread(b);
    EXPECT_FALSE(tk::IsThread(a));
    EXPECT_FALSE(tk::IsThread(b));
    tk::StopThread(a);  // again: nothing to do
}

struct Pauser {
    std::atomic<int> passed{0};
    std::atomic<bool> stopped{false};
};

void DelayThenPauseTwice(void* argument) {
    auto* pauser = static_cast<Pauser*>(argument);
    tk::Delay(10);
    for (int i = 0; i < 2; ++i) {
        if (!tk::PauseThread()) {
            pauser->stopped = true;
            return;
        }
        ++pauser->passed;
    }
}

TEST_F(Threads, AResumeBeforeThePauseIsKeptButOnlyOnce) {
    Pauser pauser;
    const tk::Thread thread = tk::CreateThread(DelayThenPauseTwice, &pauser);
    tk::ResumeThread(thread);  // the thread is still in its Delay
    tk::ResumeThread(thread);
    driver.advance(10);
    EXPECT_EQ(pauser.passed, 1);  // the first pause returned at once, the second waits
    EXPECT_TRUE(tk::IsThread(thread));
    tk::ResumeThread(thread);
    driver.advance(0);
    EXPECT_EQ(pauser.passed, 2);
    EXPECT_FALSE(tk::IsThread(thread));  // its procedure has returned
    EXPECT_FALSE(pauser.stopped);
    tk::StopThread(thread);
}

enum class Wait { Pause, Delay };
struct StopCase {
    const char* name;
    Wait wait;
};

struct Stoppable {
    Wait wait;
    std::atomic<bool> sawRequest{false};
};

void WaitUntilStopped(void* argument) {
    auto* s = static_cast<Stoppable*>(argument);
    if (s->wait == Wait::Pause) {
        while (tk::PauseThread()) {
        }
    } else {
        while (tk::Delay(1000000)) {
        }
    }
    s->sawRequest = tk::ThreadStopRequested();
}

class StopThreads : public CoreTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopThreads, StopWakesAndJoins) {
    Stoppable s{GetParam().wait};
    const tk::Thread thread = tk::CreateThread(WaitUntilStopped, &s);
    driver.advance(5);  // the thread is waiting now
    const int64_t before = driver.now();
    tk::StopThread(thread);  // returns only once the thread has ended
    EXPECT_TRUE(s.sawRequest);
    EXPECT_FALSE(tk::IsThread(thread));
    EXPECT_EQ(driver.now(), before);          // no time had to pass
    EXPECT_FALSE(tk::ThreadStopRequested());  // the user-interface thread's own: never
}

INSTANTIATE_TEST_SUITE_P(Waits, StopThreads,
                         ::testing::Values(StopCase{"paused", Wait::Pause},
                                           StopCase{"sleeping", Wait::Delay}),
                         [](const auto& param) { return CaseName(param.param.name); });

std::atomic<bool> loopEnded{false};
void LoopUntilStopped(void*) {
    while (tk::Delay(5)) {
    }
    loopEnded = true;
}

TEST_F(Threads, ShutdownStopsEveryThreadAndInitStartsAfresh) {
    loopEnded = false;
    ASSERT_NE(tk::CreateThread(LoopUntilStopped, nullptr), 0);
    driver.advance(100);
    tk::Shutdown();
    EXPECT_TRUE(loopEnded);
    EXPECT_EQ(tk::CreateThread(LoopUntilStopped, nullptr), 0);  // not running
    EXPECT_FALSE(tk::PauseThread());
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    EXPECT_EQ(tk::ElapsedMilliseconds(), 0);
}

}  // namespace
}  // namespace core_test
