/*
 * Runs HTTP transfers on one curl multi handle, driven by the frame event. Send hands a request to
 * Impl::Start, which configures an easy handle and files it in the transfers map; Poll calls
 * Collect, which advances the transfers, takes out the finished ones and returns their callbacks
 * with the responses. GetPicture is a Send whose callback checks the bytes and stores them in
 * DownloadedPictures. A transfer makes progress only when Poll runs.
 */
#include "platform/http/WebRequests.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/http/DownloadedPictures.h"

namespace http {

namespace {

// curl's global set-up must precede its other calls and run once, however many WebRequests objects
// are created.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Signatures of the picture formats a texture can be made from.
bool LooksLikePicture(const std::string& bytes) {
  static const std::string kPng = "\x89PNG\r\n\x1a\n";
  static const std::string kJpeg = "\xff\xd8\xff";
  return bytes.starts_with(kPng) || bytes.starts_with(kJpeg);
}

// curl delivers the body in pieces, so each is appended. Returning a count other than the one
// received would make curl abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Keeps the last status line ("HTTP/1.1 500 Internal Server Error"): it is the
// transport's text for an HTTP error.
size_t KeepStatusLine(char* data, size_t size, size_t count, void* user) {
  // curl passes one header line per call, without a terminating zero, so the length must be given.
  // A redirect or interim answer brings several status lines, and the last one wins.
  std::string line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    *static_cast<std::string*>(user) = line;
  }
  return size * count;
}

}  // namespace

struct WebRequests::Impl {
  // Everything curl points into while a request runs. It lives on the heap behind a unique_ptr, so
  // the addresses of body, statusLine and errorText stay valid when the owner is moved into the
  // map.
  struct Transfer {
    WebRequest request;
    Done done;
    std::string body;
    std::string statusLine;
    std::string form;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
  };

  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;

  Impl() {
    GlobalInit();
    multi = curl_multi_init();
  }
  // Requests still running are dropped without their callbacks being called. The easy handles must
  // leave the multi handle before it is cleaned up.
  ~Impl() {
    for (auto& [easy, transfer] : transfers) Release(easy, *transfer);
    curl_multi_cleanup(multi);
  }

  // The order matters: the easy handle leaves the multi handle first, and the header list and mime
  // data are freed only once the easy handle that uses them is gone.
  void Release(CURL* easy, Transfer& t) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(t.headers);
    curl_mime_free(t.mime);
  }

  void Start(WebRequest request, Done done) {
    CURL* easy = curl_easy_init();
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    const WebRequest& r = t->request;

    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t->statusLine);

    // Only the caller's headers: drop curl's own Accept and Expect.
    bool hasAccept = false;
    for (const auto& [name, value] : r.headers) {
      // Header names compare without regard to case, so a caller's "accept" also counts.
      if (curl_strequal(name.c_str(), "Accept")) hasAccept = true;
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    // A name with a colon and no value tells curl to leave that header out.
    if (!hasAccept) t->headers = curl_slist_append(t->headers, "Accept:");
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    switch (r.method) {
      case WebRequest::Method::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
      case WebRequest::Method::PostForm:
        // curl does not copy POSTFIELDS, so the encoded text is kept in the transfer until it
        // ends. The explicit size makes an empty form a body of zero bytes.
        t->form = EncodeForm(r.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->form.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->form.size()));
        break;
      case WebRequest::Method::PostMultipart:
        t->mime = curl_mime_init(easy);
        for (const auto& s : r.sections) {
          curl_mimepart* part = curl_mime_addpart(t->mime);
          curl_mime_name(part, s.name.c_str());
          // The size is passed explicitly, so file bytes containing zeros go out whole; curl
          // copies the data.
          curl_mime_data(part, s.value.data(), s.value.size());
          if (s.isFile) {
            curl_mime_filename(part, s.fileName.c_str());
            curl_mime_type(part, s.contentType.c_str());
          }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
        break;
    }
    // Collect finds the transfer by its easy handle, so it must be in the map before curl can
    // report it finished.
    transfers.emplace(easy, std::move(t));
    curl_multi_add_handle(multi, easy);
  }

  // Finished transfers, removed from the multi handle, with their results.
  std::vector<std::pair<Done, WebResponse>> Collect() {
    int running = 0;
    // Does whatever work is possible now and returns without waiting for the network.
    curl_multi_perform(multi, &running);
    std::vector<std::pair<Done, WebResponse>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      auto it = transfers.find(easy);
      if (it == transfers.end()) continue;
      Transfer& t = *it->second;
      WebResponse response;
      // A transport failure leaves status at 0 and drops any partial body. curl's detailed message
      // is preferred, with the generic text for the result code as the fallback.
      if (msg->data.result != CURLE_OK) {
        response.networkError = true;
        response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(msg->data.result);
      } else {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(t.body);
        // A 500 still counts as a completed transfer: the body is kept, and error becomes the
        // status line, such as "HTTP/1.1 500 Internal Server Error", or "HTTP error 500" without
        // one.
        if (response.HttpError())
          response.error =
              t.statusLine.empty() ? "HTTP error " + std::to_string(response.status) : t.statusLine;
      }
      // The callback is moved out before Release and erase destroy the transfer. The msg pointer
      // is also invalid once Release removes the handle.
      finished.emplace_back(std::move(t.done), std::move(response));
      Release(easy, t);
      transfers.erase(it);
    }
    return finished;
  }
};

WebRequests::WebRequests(engine::Runtime& runtime)
    : impl_(std::make_unique<Impl>()), runtime_(runtime) {
  frameToken_ = runtime_.OnBeginFrame.Subscribe([this] { Poll(); });
}

// The subscription captures this, so it is removed before impl_ is destroyed.
WebRequests::~WebRequests() {
  runtime_.OnBeginFrame.Unsubscribe(frameToken_);
}

void WebRequests::Send(WebRequest request, Done done) {
  impl_->Start(std::move(request), std::move(done));
}

void WebRequests::GetPicture(
    const std::string& url,
    std::function<void(const WebResponse&, const engine::Sprite& picture)> done) {
  Send(WebRequest::Get(url), [url, done = std::move(done)](const WebResponse& response) {
    if (response.Failed()) {
      done(response, {});
      return;
    }
    // An HTML page sent with status 200 ends here: the caller sees status 200, but Failed() is
    // true, the body is empty and the sprite is a default one.
    if (!LooksLikePicture(response.body)) {
      WebResponse refused = response;
      refused.networkError = true;  // nothing displayable arrived
      refused.error = "The download is not a PNG or JPEG picture";
      refused.body.clear();
      done(refused, {});
      return;
    }
    done(response, DownloadedPictures::Put(url, response.body));
  });
}

// An empty callback is allowed; its response is discarded. A request sent from a callback first
// advances on the next Poll.
void WebRequests::Poll() {
  // Callbacks may start new requests; run them after the bookkeeping is done.
  for (auto& [done, response] : impl_->Collect())
    if (done) done(response);
}

// Only waits. Callbacks do not run until Poll is called afterwards.
void WebRequests::WaitForActivity(int timeoutMs) {
  curl_multi_poll(impl_->multi, nullptr, 0, timeoutMs, nullptr);
}

// Counts requests from Send until Collect takes them out, so a request is no longer counted while
// its own callback runs.
int WebRequests::Pending() const {
  return static_cast<int>(impl_->transfers.size());
}

}  // namespace http
