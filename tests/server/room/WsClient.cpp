/*
 * Speaks to a loopback server over one WebSocket: connecting and writing block, while reading is
 * an asynchronous operation run against a time limit. There is no background thread; the
 * io_context advances only inside Read, on the caller's thread. The typed waits are loops over
 * Read, so they discard the frames they pass and every frame gets a fresh limit.
 */
#include "WsClient.h"

#include <utility>  // before Asio: its awaitable.hpp needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace roomd_test {
namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
constexpr int kReadTimeoutSeconds = 5;
}  // namespace

struct WsClient::Impl {
  // Declared before ws, which is built on it and must be destroyed first.
  asio::io_context io;
  beast::websocket::stream<tcp::socket> ws{io};
};

WsClient::WsClient(int port) : impl_(std::make_unique<Impl>()) {
  auto& socket = impl_->ws.next_layer();
  socket.connect(
      tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  impl_->ws.read_message_max(8 * 1024 * 1024);
  impl_->ws.handshake("127.0.0.1:" + std::to_string(port), "/");
}

WsClient::~WsClient() {
  beast::error_code ec;
  impl_->ws.next_layer().close(ec);
}

void WsClient::SendText(const std::string& text) {
  impl_->ws.text(true);
  impl_->ws.write(asio::buffer(text));
}

void WsClient::SendBinary(const std::string& bytes) {
  impl_->ws.binary(true);
  impl_->ws.write(asio::buffer(bytes));
}

nlohmann::json WsClient::Read() {
  beast::flat_buffer buffer;
  std::optional<beast::error_code> result;
  // The handler writes to locals by reference, so it must have run before this function leaves.
  impl_->ws.async_read(buffer, [&](beast::error_code ec, size_t) { result = ec; });
  // An io_context that ran out of work stays stopped; without the restart, the next Read would
  // return at once with no result.
  impl_->io.restart();
  impl_->io.run_for(std::chrono::seconds(kReadTimeoutSeconds));
  if (!result) {
    beast::error_code ignored;
    // Cancelling only asks the read to end. Running the context again delivers its handler while
    // buffer and result still exist, and only then is it right to throw.
    impl_->ws.next_layer().cancel(ignored);
    impl_->io.restart();
    impl_->io.run();
    throw std::runtime_error("no frame within the time limit");
  }
  if (*result) throw beast::system_error(*result);
  return nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
}

nlohmann::json WsClient::ReadType(const std::string& type) {
  for (;;) {
    auto frame = Read();
    if (frame.value("type", "") == type) return frame;
  }
}

// A refusal is returned as well, as a "joinFailed" frame, so the caller has to check the type.
nlohmann::json WsClient::Join(const std::string& room, const std::string& nickname) {
  Send({{"type", "hello"}, {"version", 1}});
  ReadType("welcome");
  Send({{"type", "join"}, {"room", room}, {"nickname", nickname}});
  for (;;) {
    auto frame = Read();
    const auto type = frame.value("type", "");
    if (type == "joined" || type == "joinFailed") return frame;
  }
}

// Returns the frame as sent and waits for no answer.
nlohmann::json WsClient::Rpc(int view, const std::string& name, const std::string& target,
                             nlohmann::json args) {
  nlohmann::json frame = {
      {"type", "rpc"}, {"view", view}, {"name", name}, {"target", target}, {"args", args}};
  Send(frame);
  return frame;
}

void WsClient::Kill() {
  beast::error_code ec;
  impl_->ws.next_layer().shutdown(tcp::socket::shutdown_both, ec);
  impl_->ws.next_layer().close(ec);
}

}  // namespace roomd_test
