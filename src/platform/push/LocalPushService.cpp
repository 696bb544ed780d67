/*
 * Keeps a device token, which outlives the process when a file is named, and passes tokens and
 * messages on to registered handlers. The constructor settles the token before any handler can
 * exist; afterwards the token and both handler maps change under one mutex. Handlers run after
 * that mutex is released, so a handler may itself add or remove handlers without deadlock.
 */
#include "platform/push/LocalPushService.h"

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace push {

namespace {

std::string FreshToken() {
  if (sodium_init() < 0) return {};
  unsigned char bytes[LocalPushService::kTokenBytes];
  randombytes_buf(bytes, sizeof bytes);
  // Two hex digits for each byte and a closing zero: 16 bytes make a 32-character token in a
  // 33-byte buffer.
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string ReadOrMakeToken(const std::string& file) {
  if (file.empty()) return FreshToken();
  std::string token;
  // Takes the first word of the file; a missing or blank file falls through to a new token.
  if (std::ifstream in(file); in >> token && !token.empty()) return token;
  token = FreshToken();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (std::ofstream out(file); out) out << token << "\n";
  ::chmod(file.c_str(), 0600);
  return token;
}

}  // namespace

LocalPushService::LocalPushService(std::string tokenFile, DependencyStatus status)
    : token_(ReadOrMakeToken(tokenFile)), status_(status) {}

void LocalPushService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (done) done(status_);
}

PushService::HandlerId LocalPushService::AddTokenHandler(TokenHandler handler) {
  std::string token;
  HandlerId id;
  {
    std::lock_guard lock(mutex_);
    id = ++lastId_;
    tokenHandlers_[id] = handler;
    token = token_;
  }
  if (!token.empty()) handler(token);
  return id;
}

PushService::HandlerId LocalPushService::AddMessageHandler(MessageHandler handler) {
  std::lock_guard lock(mutex_);
  // One counter numbers both kinds of handler, so RemoveHandler can erase an id from both maps and
  // hit only its owner.
  messageHandlers_[++lastId_] = std::move(handler);
  return lastId_;
}

void LocalPushService::RemoveHandler(HandlerId id) {
  std::lock_guard lock(mutex_);
  tokenHandlers_.erase(id);
  messageHandlers_.erase(id);
}

void LocalPushService::ChangeToken(const std::string& token) {
  std::vector<TokenHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    token_ = token;
    // Works on a copy: a handler removed after this point still gets this token.
    for (auto& [id, h] : tokenHandlers_) handlers.push_back(h);
  }
  for (auto& h : handlers) h(token);
}

void LocalPushService::Deliver(const PushMessage& message) {
  std::vector<MessageHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, h] : messageHandlers_) handlers.push_back(h);
  }
  for (auto& h : handlers) h(message);
}

}  // namespace push
