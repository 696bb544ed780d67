/*
 * Simulates rooms of four websocket clients on a few threads and measures how fast a server relays
 * their calls. RunLoad spreads the members over one io_context per thread, waits until all have
 * joined, starts their timers, and opens and closes a measuring window. Each call carries its send
 * time, and a member that sees its own call come back turns that stamp into a latency. Members
 * write plain per-thread tallies, so RunLoad changes and reads those only by posting work to the
 * owning thread; joins, failures and redirects go through shared atomics.
 */
#include "RoomLoad.h"

#include <sys/resource.h>

#include <utility>  // before Asio: its awaitable.hpp needs std::exchange

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace room_bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kMembers = 4;
constexpr auto kJoinLimit = std::chrono::seconds(120);
constexpr auto kDrain = std::chrono::seconds(2);  // for calls still on their way at the end

// Stamps are comparable only within this process, which is enough because the sender itself reads
// its stamp back.
long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// What the members of one client thread saw; touched on that thread only.
struct Tally {
  bool measuring = false;
  // Counted by arrival inside the window, while echoed follows the mark in the call and so still
  // grows after the window closes.
  long delivered = 0;
  long sent = 0;
  long echoed = 0;
  std::vector<double> latencyMs;
};

// Written from all client threads while RunLoad polls, hence atomic.
struct Shared {
  std::atomic<int> joined = 0;
  std::atomic<int> failed = 0;
  std::atomic<int> redirects = 0;
};

// Runs entirely on the one thread of its io_context, so its fields need no lock. Each pending
// operation holds a shared_ptr to the member, which keeps it alive until the handler has run.
class Member : public std::enable_shared_from_this<Member> {
 public:
  Member(asio::io_context& io, Tally& tally, Shared& shared, std::string room, int port)
      : io_(io),
        ws_(std::in_place, io),
        timer_(io),
        tally_(tally),
        shared_(shared),
        room_(std::move(room)),
        port_(port) {}

  void Start() { Connect(nlohmann::json{{"type", "join"}, {"room", room_}}.dump()); }

  void StartSending(Clock::time_point first, std::chrono::milliseconds period) {
    period_ = period;
    next_ = first;
    Arm();
  }

  // The flag is set before the close, so the read that the close aborts is not counted as a
  // failure.
  void Stop() {
    stopped_ = true;
    timer_.cancel();
    beast::error_code ec;
    beast::get_lowest_layer(*ws_).socket().close(ec);
  }

 private:
  // Counts a member once, however many of its operations fail.
  void Fail() {
    if (!failed_) ++shared_.failed;
    failed_ = true;
  }

  void Arm() {
    timer_.expires_at(next_);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec || self->stopped_) return;
      self->Tick();
    });
  }

  // Sends one call and schedules the next. The view number is built from the actor, so actor 3
  // uses 3001; this needs the actor number that the "joined" reply brings.
  void Tick() {
    // The call is the member's own run-time object, so any member may send it.
    // Calls sent while measuring are marked, so their echoes count wherever they land.
    std::string frame = R"({"type":"rpc","view":)" + std::to_string(actor_ * 1000 + 1) +
                        R"(,"name":"RPC_Say","target":"AllViaServer","args":[{"s":")" +
                        std::to_string(NowNs()) + R"("},{"i":)" + (tally_.measuring ? "1" : "0") +
                        "}]}";
    Write(std::move(frame));
    if (tally_.measuring) ++tally_.sent;
    // Steps from the planned time, not from now, so delays do not add up: with a 100 ms period, a
    // tick planned for 100 that runs at 130 is still followed by one at 200.
    next_ += period_;
    Arm();
  }

  void Connect(std::string join) {
    beast::get_lowest_layer(*ws_).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)),
        [self = shared_from_this(), join = std::move(join)](beast::error_code ec) {
          if (ec) return self->Fail();
          // Without this, small frames could wait in the socket to be merged, and that wait would
          // show up as latency.
          beast::get_lowest_layer(*self->ws_).socket().set_option(tcp::no_delay(true));
          self->ws_->async_handshake("127.0.0.1", "/", [self, join](beast::error_code ec) {
            if (ec) return self->Fail();
            self->Write(R"({"type":"hello","version":1})");
            self->Write(join);
            self->Read();
          });
        });
  }

  void Read() {
    ws_->async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->stopped_ || self->moving_ ? void() : self->Fail();
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      // The text was copied out above; without emptying the buffer the next message would be
      // appended to this one.
      self->buffer_.consume(self->buffer_.size());
      if (self->Handle(text)) self->Read();
    });
  }

  // The room is on another node: a new connection there joins it with the seat held.
  void Follow(const nlohmann::json& redirect) {
    ++shared_.redirects;
    const std::string url = redirect.value("url", "");
    // Takes only the port, the digits after the last colon: a url ending in ":8002/" gives 8002.
    // The host is not used, since Connect stays on loopback.
    port_ = std::atoi(url.c_str() + url.rfind(':') + 1);
    nlohmann::json join{{"type", "join"}, {"room", redirect.value("room", "")}};
    if (redirect.contains("seat")) join["seat"] = redirect["seat"];
    // Tells the pending read that its coming error is expected.
    moving_ = true;
    beast::error_code ec;
    beast::get_lowest_layer(*ws_).socket().close(ec);
    // The old stream's reads and writes end first; then the new one starts.
    asio::post(io_, [self = shared_from_this(), join = join.dump()] {
      // A frame left over from the old connection would keep the queue from being empty, and Write
      // starts a write only for the first frame in it.
      self->queue_.clear();
      self->ws_.emplace(self->io_);
      self->moving_ = false;
      self->Connect(join);
    });
  }

  // Relayed calls are recognised without a full parse: keys come sorted, "args" first.
  // False when the member moves to another node (reading goes on there).
  bool Handle(const std::string& text) {
    if (text.find(R"("type":"rpc")") != std::string::npos) {
      // Includes the member's own calls coming back, so one call in a full room can give four
      // deliveries.
      if (tally_.measuring) ++tally_.delivered;
      const auto sender = text.find(R"("sender":)");
      // The 9 skips the characters of the "sender": key, and atoi stops at the first character
      // after the number.
      if (sender == std::string::npos || std::atoi(text.c_str() + sender + 9) != actor_)
        return true;
      const auto stamp = text.find(R"({"s":")");
      // Only calls marked as sent during the window give a latency; warm-up calls carry 0 and are
      // left out.
      if (stamp == std::string::npos || text.find(R"({"i":1})") == std::string::npos) return true;
      ++tally_.echoed;
      // Skips the six characters before the digits; the nanosecond difference becomes
      // milliseconds, so 2,500,000 gives 2.5.
      tally_.latencyMs.push_back((NowNs() - std::stoll(text.substr(stamp + 6))) / 1e6);
      return true;
    }
    // Parsing without exceptions yields a discarded value on bad input, which is not an object and
    // is passed over by the checks below.
    const auto frame = nlohmann::json::parse(text, nullptr, false);
    if (frame.is_object() && frame.value("type", "") == "redirect") {
      Follow(frame);
      return false;
    }
    if (frame.is_object() && frame.value("type", "") == "joined") {
      actor_ = frame.value("actor", 0);
      ++shared_.joined;
    } else if (frame.is_object() &&
               (frame.value("type", "") == "error" || frame.value("type", "") == "joinFailed")) {
      Fail();  // the load would not be what it claims
    }
    return true;
  }

  // A websocket stream allows one asynchronous write at a time. The frame being written stays at
  // the front until its handler removes it, and later frames wait behind it in order.
  void Write(std::string frame) {
    queue_.push_back(std::move(frame));
    if (queue_.size() == 1) WriteFront();
  }
  void WriteFront() {
    ws_->text(true);
    ws_->async_write(asio::buffer(queue_.front()),
                     [self = shared_from_this()](beast::error_code ec, size_t) {
                       if (ec) return;
                       self->queue_.pop_front();
                       if (!self->queue_.empty()) self->WriteFront();
                     });
  }

  asio::io_context& io_;
  // Optional so that Follow can replace the closed stream with a fresh one in place.
  std::optional<websocket::stream<beast::tcp_stream>> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  Tally& tally_;
  Shared& shared_;
  std::string room_;
  int port_;
  int actor_ = 0;
  Clock::time_point next_;
  std::chrono::milliseconds period_{100};
  bool failed_ = false;
  bool stopped_ = false;
  bool moving_ = false;  // following a redirect
};

// Each member needs a socket, 4000 of them for 1000 rooms, so the soft limit is raised to the hard
// one. A failure here is ignored and would show later as failed connections.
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

// Runs `f` on the thread of `io` and waits for it.
template <typename F>
void RunOn(asio::io_context& io, F f) {
  // The reference captures hold because the caller waits here. Calling this from the thread of
  // `io` would block it forever.
  std::promise<void> done;
  asio::post(io, [&] {
    f();
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace

LoadFigures RunLoad(const LoadOptions& o) {
  RaiseFileLimit();
  LoadFigures figures;
  const int threads = std::max(1, o.clientThreads);
  std::vector<std::unique_ptr<asio::io_context>> ios;
  std::vector<Tally> tallies(threads);
  for (int t = 0; t < threads; ++t) ios.push_back(std::make_unique<asio::io_context>(1));
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
  // Keeps each run() from returning while its context has nothing to do yet.
  for (auto& io : ios) work.push_back(asio::make_work_guard(*io));
  std::vector<std::thread> running;
  for (auto& io : ios) running.emplace_back([&io] { io->run(); });

  Shared shared;
  std::vector<std::shared_ptr<Member>> members;
  for (int r = 0; r < o.rooms; ++r)
    for (int s = 0; s < kMembers; ++s) {
      // The posts below use i % threads, which must give this same thread, as the tally and stream
      // belong to it. With 4 threads, member 2 of room 1 has index 6 and runs on thread 2.
      const int t = (r * kMembers + s) % threads;
      const int i = r * kMembers + s;
      const int port = o.ports.empty() ? o.port : o.ports[i % o.ports.size()];
      members.push_back(
          std::make_shared<Member>(*ios[t], tallies[t], shared, "load" + std::to_string(r), port));
    }
  for (size_t i = 0; i < members.size(); ++i)
    asio::post(*ios[i % threads], [m = members[i]] { m->Start(); });
  const auto joinStart = Clock::now();
  const auto joinDeadline = joinStart + kJoinLimit;
  const int everyone = o.rooms * kMembers;
  // One failure ends the wait at once, since the full load can no longer be reached.
  while (shared.joined < everyone && shared.failed == 0 && Clock::now() < joinDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  figures.joinSeconds = std::chrono::duration<double>(Clock::now() - joinStart).count();
  figures.redirects = shared.redirects;
  if (shared.joined < everyone)
    figures.error =
        std::to_string(shared.joined) + " of " + std::to_string(everyone) + " members joined";

  if (figures.error.empty()) {
    // Started together, each member at its own phase of the period.
    std::mt19937 random(7);
    // In microseconds: a 100 ms period gives phases from 0 to 99,999, so the calls spread over the
    // period instead of coming in bursts. The fixed seed repeats the same spread.
    std::uniform_int_distribution<long> phase(0, o.period.count() * 1000 - 1);
    const auto start = Clock::now() + std::chrono::milliseconds(100);
    for (size_t i = 0; i < members.size(); ++i) {
      const auto first = start + std::chrono::microseconds(phase(random));
      asio::post(*ios[i % threads],
                 [m = members[i], first, p = o.period] { m->StartSending(first, p); });
    }
    std::this_thread::sleep_for(o.warmUp);
    for (int t = 0; t < threads; ++t) RunOn(*ios[t], [&, t] { tallies[t].measuring = true; });
    const auto began = Clock::now();
    std::this_thread::sleep_for(o.measure);
    for (int t = 0; t < threads; ++t) RunOn(*ios[t], [&, t] { tallies[t].measuring = false; });
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::this_thread::sleep_for(kDrain);  // calls sent while measuring still on their way
    long delivered = 0, sent = 0, echoed = 0;
    std::vector<double> latency;
    for (int t = 0; t < threads; ++t)
      RunOn(*ios[t], [&, t] {
        const Tally& tally = tallies[t];
        delivered += tally.delivered;
        sent += tally.sent;
        echoed += tally.echoed;
        latency.insert(latency.end(), tally.latencyMs.begin(), tally.latencyMs.end());
      });
    // Each member's call goes to all four in its room: 250 rooms at 100 ms give 250 * 16 * 10 =
    // 40,000 deliveries per second.
    figures.offeredPerSecond =
        double(o.rooms) * kMembers * kMembers * 1000.0 / double(o.period.count());
    figures.deliveredPerSecond = delivered / seconds;
    figures.sent = sent;
    // Both counts cover marked calls only, so a call still on its way after the drain counts as
    // lost.
    figures.lost = sent - echoed;
    figures.p50Ms = Percentile(latency, 0.50);
    figures.p99Ms = Percentile(latency, 0.99);
  }

  for (size_t i = 0; i < members.size(); ++i)
    asio::post(*ios[i % threads], [m = members[i]] { m->Stop(); });
  // Dropping the guards lets run() return once the stopped members' handlers have finished. The
  // joins must come before the contexts, tallies and shared counters go out of scope.
  work.clear();
  for (auto& th : running) th.join();
  return figures;
}

}  // namespace room_bench
