// What an incoming-call event costs from post to hand-back, beside the same unpacking and call
// posted to a one-thread Asio pool. Read the per_event column.

#include <benchmark/benchmark.h>

#include <array>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <cstring>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "handle.h"
#include "morvant/SIPCallbackCommand.h"

namespace {

// Set before the events of a round are posted, then touched only by the thread that delivers them.
// On a cache line of its own, or the posting threads would pay for the counting.
struct alignas(64) Round {
    int64_t outstanding = 0;
    std::shared_future<void> gate;  // if valid, holds up the next handler call
    std::promise<void> finished;
} currentRound;

void MORV_CALLBACK onCall(int32_t, int32_t, const char*, const char*, const char*, const char*,
                          const char*, const char*, int32_t) {
    if (currentRound.gate.valid()) std::exchange(currentRound.gate, {}).wait();
}

// The library only reads records, so a few are posted over and over. Making one per event would
// measure the core's allocator, and a long backlog of them the machine's memory.
class Calls {
public:
    Calls() {
        for (SIPCallbackCommand& call : calls) {
            call.eventKind = 3;
            std::strcpy(call.fromAddress, "sip:alice@example.com");
            std::strcpy(call.fromDisplayName, "Alice Example");
            std::strcpy(call.toAddress, "sip:bob@example.com");
            std::strcpy(call.toDisplayName, "Bob Example");
            std::strcpy(call.callText1, "first call text");
            std::strcpy(call.callText2, "second call text");
        }
    }

    template <typename Road>
    void post(Road& road, int64_t count) {
        for (size_t i = 0; i < static_cast<size_t>(count); ++i) road.post(&calls[i % calls.size()]);
    }

private:
    std::array<SIPCallbackCommand, 64> calls;
};

struct ThroughMorvant {
    ThroughMorvant() { MORV_setInviteIncomingHandler(&handle, onCall, 1); }
    void post(SIPCallbackCommand* command) { handle.onCallbackEvent(command); }

    SIPCallbackEventEx handle;
};

// Borrows the handle's dispatch, so that only the queue and the thread differ.
struct ThroughAsio {
    ThroughAsio() { MORV_setInviteIncomingHandler(&handle, onCall, 1); }
    void post(SIPCallbackCommand* command) {
        asio::post(pool, [this, command] { handle.dispatchCommand(command); });
    }

    SIPCallbackEventEx handle;
    asio::thread_pool pool{1};
};

// Times rounds in which `postAll` posts `events` events, each until the last is handed back.
template <typename PostAll>
void measure(benchmark::State& state, int64_t events, PostAll postAll) {
    for (auto _ : state) {
        currentRound = Round{events, {}, {}};
        const std::future<void> finished = currentRound.finished.get_future();
        postAll();
        finished.wait();
    }
    state.counters["per_event"] = benchmark::Counter(
        static_cast<double>(events),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Core threads post as fast as they can while the events are delivered.
template <typename Road>
void stream(benchmark::State& state) {
    constexpr int64_t kEvents = 100'000;
    const int64_t threadCount = state.range(0);
    Calls calls;
    Road road;
    measure(state, kEvents, [&] {
        std::vector<std::thread> threads;
        for (int64_t i = 0; i < threadCount; ++i) {
            threads.emplace_back([&] { calls.post(road, kEvents / threadCount); });
        }
        for (std::thread& thread : threads) thread.join();
    });
}

// All events queue up behind a blocked handler before they are delivered.
template <typename Road>
void backlog(benchmark::State& state) {
    Calls calls;
    Road road;
    measure(state, state.range(0), [&] {
        std::promise<void> open;
        currentRound.gate = open.get_future();
        calls.post(road, state.range(0));
        open.set_value();
    });
}

BENCHMARK(stream<ThroughMorvant>)->ArgName("core_threads")->Arg(1)->Arg(4)->UseRealTime();
BENCHMARK(stream<ThroughAsio>)->ArgName("core_threads")->Arg(1)->Arg(4)->UseRealTime();
BENCHMARK(backlog<ThroughMorvant>)->Arg(1'000)->Arg(100'000)->UseRealTime();
BENCHMARK(backlog<ThroughAsio>)->Arg(1'000)->Arg(100'000)->UseRealTime();

}  // namespace

// The benchmark is its own core.
extern "C" void coreReleaseCommand(SIPCallbackCommand*) {
    // Moved out first: once it is set, the next round may begin and replace it.
    if (--currentRound.outstanding == 0) std::promise(std::move(currentRound.finished)).set_value();
}
