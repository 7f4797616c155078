#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of this program is counted, so the benchmark can show that sending allocates nothing.
namespace {
std::atomic<long> allocations{0};
}

// Out of line, so that the compiler does not pair an inlined free with the allocation it sees at a call site.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace brindlemark {
namespace {

struct SharedMessage {
    int Value = 0;
    float Amount = 0.0f;
};
struct ValueMessage {
    static constexpr bool VALUE_TYPE = true;
    int Zone = 0;
    float Percent = 0.0f;
};

struct Receiver {
    long sum = 0;
    bool handleShared(const SharedMessage& m) { return sum += m.Value, true; }
    bool handleValue(ValueMessage m) { return sum += m.Zone, true; }
};

template <class Message, auto Handler>
void sendToTenSubscribers(benchmark::State& state) {
    EventService bus;
    Receiver receivers[10];
    SubscriptionHolder holder(bus);
    for (Receiver& r : receivers) holder.Subscribe(&r, Handler);
    const Message message{};
    const long before = allocations.load();
    for (auto _ : state) {
        bus.SendMessage(message);
        benchmark::ClobberMemory();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_send"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(receivers[0].sum);
}

void BM_SendSharedMessageToTen(benchmark::State& state) {
    sendToTenSubscribers<SharedMessage, &Receiver::handleShared>(state);
}
void BM_SendValueMessageToTen(benchmark::State& state) {
    sendToTenSubscribers<ValueMessage, &Receiver::handleValue>(state);
}

BENCHMARK(BM_SendSharedMessageToTen);
BENCHMARK(BM_SendValueMessageToTen);

}  // namespace
}  // namespace brindlemark
