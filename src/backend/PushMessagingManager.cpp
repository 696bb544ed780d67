/*
 * Passes push tokens and data messages from the service's callbacks to the frame loop. The
 * handlers only copy what they need into queued_, and Update later runs that work; mutex_ guards
 * the queue, app and the handler ids.
 */
#include "backend/PushMessagingManager.h"

#include "backend/BackendManager.h"
#include "backend/BackendSession.h"
#include "platform/engine/Log.h"

void PushMessagingManager::Start() {
  auto& service = push::PushService::Get();
  service.CheckAndFixDependencies([this, &service](push::DependencyStatus status) {
    // Without the dependencies no handler is registered and app stays null, so OnDestroy has
    // nothing to remove.
    if (status != push::DependencyStatus::Available) {
      engine::Log::Write("PushMessagingManager : could not resolve all dependencies: " +
                         push::DependencyStatusName(status));
      return;
    }
    // This answer may come from the service's own thread; a token handler may be called
    // inside AddTokenHandler, so the lock is taken only to keep the ids.
    const auto token =
        service.AddTokenHandler([this](const std::string& t) { OnTokenReceived(t); });
    const auto message =
        service.AddMessageHandler([this](const push::PushMessage& m) { OnMessageReceived(m); });
    std::lock_guard lock(mutex_);
    app = &service;
    handlers_ = {token, message};
  });
}

void PushMessagingManager::Update() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // The queue is swapped out so that the work runs without the lock: work that calls
    // OnMainThread would otherwise block on mutex_. What it queues waits for the next Update.
    work.swap(queued_);
  }
  for (auto& w : work) w();
}

void PushMessagingManager::OnDestroy() {
  std::lock_guard lock(mutex_);
  if (app)
    for (auto id : handlers_) app->RemoveHandler(id);
  handlers_.clear();
  app = nullptr;
}

void PushMessagingManager::OnMainThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(work));
}

void PushMessagingManager::OnTokenReceived(const std::string& token) {
  OnMainThread([token] {
    // The session is looked up when the work runs, not when the token arrives; without one the
    // token is dropped.
    if (BackendManager::Session) BackendManager::Session->SessionPushToken(token);
  });
}

void PushMessagingManager::OnMessageReceived(const push::PushMessage& message) {
  if (!message.data) return;
  // The data is copied because the work outlives the message reference.
  OnMainThread([data = *message.data] {
    for (const auto& [key, value] : data)
      engine::Log::Write("PushMessagingManager : message data " + key + " = " + value);
  });
}
