// The session of a device for economy tests: the backend client pointed at a server, the
// session state, the quick error dialog and a StoreManager with the catalogue of the assets.
#pragma once

#include <string>

#include "BackendFixture.h"
#include "economy/ProductCatalogue.h"
#include "economy/StoreManager.h"
#include "foundation/ui/QuickErrorDialogue.h"

namespace testing_economy {

class EconomyFixture : public testing_backend::BackendFixture {
 protected:
  void StartSession(const std::string& url) {
    StartClient(url);
    errors = &QuickErrorDialogue::Create(runtime);
    auto& object = runtime.CreateObject("StoreManager");
    store = &object.AddComponent<StoreManager>();
    const auto& catalogue = ProductCatalogue::Default();
    store->MoneyProducts = catalogue.MoneyProducts;
    store->JewelryProducts = catalogue.JewelryProducts;
    store->VIP_Products = catalogue.VIP_Products;
    backend->OnUpdatePlayerProfile.Subscribe([this](PlayerProfilePtr) { ++updates; });
    errors->messageBox->OnOpenMenu.Subscribe([this] { ++errorsShown; });
    runtime.Tick(0);
  }
  // The message the quick error dialog shows, or "" while it is closed.
  std::string ShownError() const {
    return errors->messageBox->IsOpen() ? errors->messageBox->Message->text : "";
  }
  bool PumpUntil(const std::function<bool()>& done,
                 double seconds = testing_http::kNetworkWaitSeconds) {
    return testing_http::PumpUntil(runtime, done, seconds);
  }
  // Frames for a while, so that a request that should not exist has time to arrive.
  void Settle() {
    PumpUntil([] { return false; }, 0.3);
  }

  QuickErrorDialogue* errors = nullptr;
  StoreManager* store = nullptr;
  int updates = 0;      // profile updates the backend accepted
  int errorsShown = 0;  // messages the quick error dialog opened with
};

}  // namespace testing_economy
