/*
 * Sets up the long-lived objects on the given runtime in one fixed order. Some components are
 * added to a fresh named object, others come from their own Create functions. The room service is
 * installed before the network manager is created, and from then on it is polled at the start of
 * each frame.
 */
#include "app/Services.h"

#include "backend/BackendManager.h"
#include "backend/PushMessagingManager.h"
#include "economy/AdManager.h"
#include "economy/Bundle.h"
#include "economy/GameTimer.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/timers/TimeManager.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/MatchCatalogues.h"
#include "online/ConnectionInfoMenu.h"
#include "online/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/room/NetworkRoomService.h"

namespace app {
namespace {
// The connection status box sits small at the top, clear of the screens' buttons.
constexpr engine::Vec3 kStatusBoxAt{0, 400, 0};
constexpr float kStatusBoxScale = 0.6f;
}  // namespace

void CreateServices(engine::Runtime& rt) {
  LocalizationManager::Create(rt);

  auto& bundle = rt.CreateObject("Bundle").AddComponent<Bundle>();
  const MatchCatalogues& catalogues = MatchCatalogues::Default();
  bundle.CardBackgroundStore = catalogues.CardBackgrounds;
  bundle.TableBackgroundsStore = catalogues.TableBackgrounds;

  rt.CreateObject("BackendManager").AddComponent<BackendManager>();

  // Rooms on MAJLIS_ROOM_SERVER; offline matches use the same service in offline mode.
  room::NetworkRoomService::InstallFor(room::RoomServerUrl());
  // Get is called inside the lambda, so each poll uses the service in place at that moment.
  rt.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
  NetworkManager::Create(rt);
  ConnectionInfoMenu& status = ConnectionInfoMenu::Create(rt);
  status.gameObject().Name("ConnectionInfoMenu");
  status.transform().LocalPosition(kStatusBoxAt);
  // Width and height shrink to 0.6, so 100 units show as 60; depth keeps its size.
  status.transform().LocalScale({kStatusBoxScale, kStatusBoxScale, 1});
  rt.DontDestroyOnLoad(status.gameObject());

  QuickErrorDialogue::Create(rt);

  auto& push = rt.CreateObject("PushMessagingManager");
  push.AddComponent<PushMessagingManager>();
  rt.DontDestroyOnLoad(push);

  Orvane::Timers::TimeManager::S();
  rt.CreateObject("GameTimer").AddComponent<GameTimer>();
  rt.CreateObject("AdManager").AddComponent<AdManager>();
}

}  // namespace app
