// The web-request service: requests run concurrently without blocking the frame; their
// completions are collected once per frame (the runtime's OnBeginFrame) and their
// callbacks run there, on the main thread. No time-out, no retry, no cancel.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Handles.h"
#include "platform/http/WebRequest.h"
#include "platform/http/WebResponse.h"

namespace engine {
class Runtime;
}

namespace http {

class WebRequests {
 public:
  using Done = std::function<void(const WebResponse&)>;

  // Pumps on every frame of `runtime` until destroyed.
  explicit WebRequests(engine::Runtime& runtime);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  void Send(WebRequest request, Done done);
  // Downloads a picture; on success `picture` names the bytes kept in DownloadedPictures.
  void GetPicture(const std::string& url,
                  std::function<void(const WebResponse&, const engine::Sprite& picture)> done);

  // Collects finished transfers and runs their callbacks; called on every frame.
  void Poll();
  int Pending() const;
  // Sleeps until a transfer has news or `timeoutMs` pass (loops that wait for the network).
  void WaitForActivity(int timeoutMs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  engine::Runtime& runtime_;
  engine::Event<>::Token frameToken_;
};

}  // namespace http
