// majlis-roomd under many concurrent four-member rooms at play rate: every
// member sends an AllViaServer call every kSendPeriod, stamped with its send
// time, and every member measures how long each relayed call took to arrive.
// The server runs on its own thread; the members on kClientThreads others.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "RoomServer.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kMembers = 4;
constexpr auto kSendPeriod =
    std::chrono::milliseconds(250);  // a busy table: four calls a second each
constexpr auto kMeasure = std::chrono::seconds(4);
constexpr int kClientThreads = 3;

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// What the members of one client thread measured.
struct Tally {
  std::vector<double> latencyUs;
  long delivered = 0;
  bool measuring = false;
};

class Member : public std::enable_shared_from_this<Member> {
 public:
  Member(asio::io_context& io, Tally& tally, std::string room, int port, int seat)
      : ws_(io), timer_(io), tally_(tally), room_(std::move(room)), port_(port), seat_(seat) {}

  void Start() {
    beast::get_lowest_layer(ws_).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)),
        [self = shared_from_this()](beast::error_code ec) {
          if (ec) return;
          self->ws_.async_handshake("127.0.0.1", "/", [self](beast::error_code ec) {
            if (ec) return;
            self->Write(nlohmann::json{{"type", "hello"}, {"version", 1}}.dump());
            self->Write(nlohmann::json{{"type", "join"}, {"room", self->room_}}.dump());
            self->Read();
          });
        });
  }
  bool Joined() const { return joined_; }
  int Actor() const { return actor_; }
  // The master gives every member its seat so that its calls pass the sender rights.
  void GiveSeat(int seat, int actor) {
    Write(nlohmann::json{{"type", "transfer"}, {"view", 10 + seat}, {"actor", actor}}.dump());
  }
  void StartSending(Clock::duration phase) {
    timer_.expires_after(phase);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->SendTick();
    });
  }
  void Stop() {
    stopped_ = true;
    timer_.cancel();
    beast::error_code ec;
    beast::get_lowest_layer(ws_).close();
  }

 private:
  void SendTick() {
    if (stopped_) return;
    Write(nlohmann::json{{"type", "rpc"},
                         {"view", 10 + seat_},
                         {"name", "RPC_Say"},
                         {"target", "AllViaServer"},
                         {"args", {{{"s", std::to_string(NowNs())}}, {{"f", 2.0}}}}}
              .dump());
    timer_.expires_after(kSendPeriod);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->SendTick();
    });
  }

  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return;
      self->Handle(beast::buffers_to_string(self->buffer_.data()));
      self->buffer_.consume(self->buffer_.size());
      self->Read();
    });
  }

  void Handle(const std::string& text) {
    // Relayed calls are recognised without a full parse on the hot path.
    if (text.find("\"rpc\"") != std::string::npos && tally_.measuring) {
      const auto at = text.find("{\"s\":\"");
      if (at == std::string::npos) return;
      const long long sent = std::stoll(text.substr(at + 6));
      tally_.latencyUs.push_back((NowNs() - sent) / 1000.0);
      ++tally_.delivered;
      return;
    }
    const auto frame = nlohmann::json::parse(text, nullptr, false);
    if (frame.value("type", "") == "joined") {
      actor_ = frame.value("actor", 0);
      joined_ = true;
    }
  }

  void Write(std::string frame) {
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1) WriteFront();
  }
  void WriteFront() {
    ws_.text(true);
    ws_.async_write(asio::buffer(queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                      if (ec) return;
                      self->queue_.pop_front();
                      if (!self->queue_.empty()) self->WriteFront();
                    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  Tally& tally_;
  std::string room_;
  int port_;
  int seat_;
  int actor_ = 0;
  bool joined_ = false;
  bool stopped_ = false;
};

void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return values[at];
}

template <typename F>
void RunOn(asio::io_context& io, F f) {
  std::promise<void> done;
  asio::post(io, [&] {
    f();
    done.set_value();
  });
  done.get_future().wait();
}

void BM_RoomRelay(benchmark::State& state) {
  RaiseFileLimit();
  const int rooms = static_cast<int>(state.range(0));
  roomd::RoomServer server({});
  if (!server.Listen()) return state.SkipWithError("server did not listen");
  std::thread serverThread([&] { server.Run(); });

  std::vector<std::unique_ptr<asio::io_context>> ios;
  std::vector<Tally> tallies(kClientThreads);
  std::vector<std::vector<std::shared_ptr<Member>>> tables(rooms);
  for (int t = 0; t < kClientThreads; ++t) ios.push_back(std::make_unique<asio::io_context>());
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  for (auto& io : ios) work.push_back(asio::make_work_guard(*io));
  std::vector<std::thread> clientThreads;
  for (auto& io : ios) clientThreads.emplace_back([&io] { io->run(); });

  for (int r = 0; r < rooms; ++r) {
    const int t = r % kClientThreads;
    // Members join one by one so that actor numbers follow seat order.
    for (int s = 0; s < kMembers; ++s) {
      auto m = std::make_shared<Member>(*ios[t], tallies[t], "bench" + std::to_string(r),
                                        server.Port(), s);
      RunOn(*ios[t], [&] { m->Start(); });
      tables[r].push_back(m);
      while (true) {
        bool joined = false;
        RunOn(*ios[t], [&] { joined = m->Joined(); });
        if (joined) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    RunOn(*ios[t], [&] {
      for (int s = 1; s < kMembers; ++s) tables[r][0]->GiveSeat(s, tables[r][s]->Actor());
    });
  }
  for (int r = 0; r < rooms; ++r) {
    const int t = r % kClientThreads;
    RunOn(*ios[t], [&] {
      for (int s = 0; s < kMembers; ++s)
        tables[r][s]->StartSending(kSendPeriod * (r * kMembers + s) / (rooms * kMembers));
    });
  }
  std::this_thread::sleep_for(kSendPeriod * 2);  // every member has sent once

  for (auto _ : state) {
    for (int t = 0; t < kClientThreads; ++t) RunOn(*ios[t], [&] { tallies[t].measuring = true; });
    std::this_thread::sleep_for(kMeasure);
    for (int t = 0; t < kClientThreads; ++t) RunOn(*ios[t], [&] { tallies[t].measuring = false; });
  }

  std::vector<double> all;
  long delivered = 0;
  for (auto& t : tallies) {
    all.insert(all.end(), t.latencyUs.begin(), t.latencyUs.end());
    delivered += t.delivered;
  }
  const double seconds = std::chrono::duration<double>(kMeasure).count();
  state.counters["rooms"] = rooms;
  state.counters["delivered_per_s"] = delivered / seconds;
  state.counters["sent_per_s"] = delivered / seconds / kMembers;
  state.counters["p50_us"] = Percentile(all, 0.50);
  state.counters["p99_us"] = Percentile(all, 0.99);

  for (int r = 0; r < rooms; ++r)
    RunOn(*ios[r % kClientThreads], [&] {
      for (auto& m : tables[r]) m->Stop();
    });
  work.clear();
  for (auto& io : ios) io->stop();
  for (auto& th : clientThreads) th.join();
  server.Stop();
  serverThread.join();
}

BENCHMARK(BM_RoomRelay)
    ->Arg(50)
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
