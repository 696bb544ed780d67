/*
 * Simulates an app store on the local machine: products come from a catalogue file, a panel asks
 * for confirmation, and purchases are recorded in a JSON file. Results are not reported from
 * inside the calling method; Later queues them, and the driver component's Update hands them to
 * the listener through Deliver. A confirmed purchase is saved as unfinished, delivered, and marked
 * finished when the listener answers Complete. Unfinished ones are offered again after the next
 * initialization. The service and its driver point at each other, and whichever goes first clears
 * the other's pointer.
 */
#include "platform/store/LocalStoreService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetFactory.h"

namespace store {

using nlohmann::json;

// Pumps the store's callbacks every frame and holds its confirmation panel.
class LocalStoreDriver : public engine::Component {
 public:
  LocalStoreService* service = nullptr;

  // Without these updates the queue does not move, so this object must stay active even while the
  // panel is hidden.
  void Update() override {
    if (service) service->Deliver();
  }

 protected:
  void OnDestroy() override {
    if (service) service->DriverGone(this);
  }
};

namespace {

constexpr const char* kCatalogueFile = "store_catalogue.json";
constexpr int kPanelOrder = 900;  // above every screen of the game
constexpr engine::Vec2 kBoxSize{900, 480};
constexpr engine::Vec2 kLineSize{800, 80};
constexpr engine::Vec2 kButtonSize{300, 100};
constexpr float kTitleY = 120, kPriceY = 20, kButtonsY = -130, kButtonsX = 180;
constexpr float kTitleFont = 52, kPriceFont = 44;
constexpr float kShadeAlpha = 0.6f;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Names not listed, the empty one included, mean None, so purchases then go through normally.
LocalStoreService::Failure LocalStoreService::FailureFromName(const std::string& name) {
  if (name == "initialization") return Failure::Initialization;
  if (name == "declined") return Failure::Declined;
  if (name == "failed") return Failure::Failed;
  return Failure::None;
}

LocalStoreService::Options LocalStoreService::Options::FromEnvironment() {
  Options o;
  o.cataloguePath = engine::AssetPath(kCatalogueFile);
  o.dataDir = prefs::DataDir();
  const char* failure = std::getenv(kFailureVariable);
  // getenv returns null for an unset variable, which must not be turned into a std::string.
  o.failure = FailureFromName(failure ? failure : "");
  return o;
}

// The record is read before Initialize, so purchases left unfinished by an earlier run are ready
// to be delivered again.
LocalStoreService::LocalStoreService(Options options) : options_(std::move(options)) {
  LoadTransactions();
}

LocalStoreService::~LocalStoreService() {
  // The driver lives in the object tree and can outlast the service; with a null pointer its
  // updates do nothing.
  if (driver_) driver_->service = nullptr;
}

void LocalStoreService::Initialize(StoreListener& listener,
                                   std::vector<ProductDefinition> products) {
  listener_ = &listener;
  EnsureDriver();
  // The simulated failure leaves products_ and initialized_ untouched, so later purchases report
  // PurchasingUnavailable.
  if (options_.failure == Failure::Initialization) {
    Later([](StoreListener& l) {
      l.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    });
    return;
  }
  products_ = Catalogue(products);
  // initialized_ changes only when this call is delivered. Old purchases are queued after
  // OnInitialized, so the listener learns of the store before it gets products.
  Later([this](StoreListener& l) {
    initialized_ = true;
    l.OnInitialized(*this, *this);
    DeliverAgain(false);
  });
}

// Returns one product for each definition, in the same order. A definition without a catalogue
// entry is kept, but is not marked as available and gets no title or price here.
std::vector<Product> LocalStoreService::Catalogue(
    const std::vector<ProductDefinition>& products) const {
  // With exceptions off, a missing or malformed file parses to a discarded value, which fails the
  // is_object test.
  const json file = json::parse(ReadFile(options_.cataloguePath), nullptr, false);
  const json* listed = file.is_object() && file.contains("products") && file["products"].is_array()
                           ? &file["products"]
                           : nullptr;
  if (!listed) engine::Log::Write("LocalStore : no catalogue in " + options_.cataloguePath);
  std::vector<Product> out;
  for (const auto& d : products) {
    Product p;
    p.id = d.id;
    p.type = d.type;
    auto own = d.storeSpecificIds.find(kStoreName);
    // An id given for this store replaces the general one when searching the catalogue, while p.id
    // stays the game's own.
    p.storeSpecificId = own != d.storeSpecificIds.end() ? own->second : d.id;
    for (const auto& entry : listed ? *listed : json::array()) {
      if (!entry.is_object() || entry.value("id", "") != p.storeSpecificId) continue;
      p.availableToPurchase = true;
      p.localizedTitle = entry.value("title", p.id);
      p.localizedPriceString = entry.value("price", "");
    }
    out.push_back(std::move(p));
  }
  return out;
}

// The pointer leads into products_ and is valid until Initialize replaces that list.
const Product* LocalStoreService::WithID(const std::string& id) const {
  for (const auto& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

void LocalStoreService::InitiatePurchase(const Product& asked) {
  const Product* product = WithID(asked.id);
  // The product is captured by value because the queued call runs in a later Deliver. The stored
  // product is preferred; an unknown id is reported with the caller's own.
  auto fail = [product = product ? *product : asked, this](PurchaseFailureReason reason) {
    Later([product, reason](StoreListener& l) { l.OnPurchaseFailed(product, reason); });
  };
  if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
  if (!product || !product->availableToPurchase)
    return fail(PurchaseFailureReason::ProductUnavailable);
  // A non-empty confirming_ means the panel is still waiting for an answer, and only one purchase
  // can be asked about at a time.
  if (!confirming_.empty()) return fail(PurchaseFailureReason::ExistingPurchasePending);
  ShowPanel(*product);
}

const Product* LocalStoreService::Confirming() const {
  return confirming_.empty() ? nullptr : WithID(confirming_);
}

void LocalStoreService::ConfirmPurchase() {
  // Must be fetched before HidePanel, which clears the id that Confirming looks up.
  const Product* product = Confirming();
  HidePanel();
  if (!product) return;
  if (options_.failure == Failure::Declined || options_.failure == Failure::Failed) {
    const auto reason = options_.failure == Failure::Declined
                            ? PurchaseFailureReason::PaymentDeclined
                            : PurchaseFailureReason::Unknown;
    Later([p = *product, reason](StoreListener& l) { l.OnPurchaseFailed(p, reason); });
    return;
  }
  // Recorded before it is delivered, so a purchase paid for is never lost to a quit.
  Transaction t{"local-" + std::to_string(transactions_.size() + 1), product->id, false};
  transactions_.push_back(t);
  SaveTransactions();
  // Captures the id, not a pointer, because transactions_ may grow and move its elements before
  // delivery.
  Later([this, id = t.id](StoreListener&) { DeliverTransaction(id); });
}

// Does nothing but hide the panel when no purchase is being confirmed, so a second call reports no
// second cancellation.
void LocalStoreService::CancelPurchase() {
  const Product* product = Confirming();
  HidePanel();
  if (product)
    Later([p = *product](StoreListener& l) {
      l.OnPurchaseFailed(p, PurchaseFailureReason::UserCancelled);
    });
}

void LocalStoreService::RestoreTransactions(std::function<void(bool)> done) {
  Later([this, done](StoreListener&) {
    // This only queues the deliveries. They go out in the next round, after done has been called.
    DeliverAgain(true);
    // Reports whether the store was initialized, not whether anything was restored.
    if (done) done(initialized_);
  });
}

// Unfinished purchases are always queued again. Finished ones return only on a restore and only if
// non-consumable, so a consumable that was used up is not granted twice.
void LocalStoreService::DeliverAgain(bool withNonConsumables) {
  for (const auto& t : transactions_) {
    const Product* p = WithID(t.productId);
    const bool again =
        !t.finished || (withNonConsumables && p && p->type == ProductType::NonConsumable);
    if (again) Later([this, id = t.id](StoreListener&) { DeliverTransaction(id); });
  }
}

void LocalStoreService::DeliverTransaction(const std::string& transactionId) {
  for (auto& t : transactions_) {
    if (t.id != transactionId) continue;
    const Product* product = WithID(t.productId);
    // The transaction stays unfinished here, so it can be delivered once its product is known
    // again.
    if (!product || !listener_) return;
    // Any answer other than Complete leaves the record open for another delivery. A restored
    // purchase is already finished and needs no new save.
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete && !t.finished) {
      t.finished = true;
      SaveTransactions();
    }
    return;
  }
}

void LocalStoreService::Later(std::function<void(StoreListener&)> call) {
  due_.push_back(std::move(call));
}

void LocalStoreService::Deliver() {
  // Calls queued while delivering wait for the next frame; nothing is lost without a listener.
  for (size_t n = due_.size(); n > 0 && listener_; --n) {
    // Moved out and removed before it runs, since the call may add to due_ itself.
    auto call = std::move(due_.front());
    due_.pop_front();
    call(*listener_);
  }
}

void LocalStoreService::DriverGone(LocalStoreDriver* driver) {
  // A driver that is no longer the current one must not clear the state of its successor.
  if (driver_ != driver) return;
  driver_ = nullptr;
  // The panel is a child of the driver's object and goes with it. The next EnsureDriver builds
  // both again.
  panel_ = nullptr;
  confirming_.clear();
}

void LocalStoreService::EnsureDriver() {
  // Safe to repeat: an existing driver is kept, and without a runtime nothing is built.
  if (driver_ || !engine::Runtime::HasCurrent()) return;
  auto& rt = engine::Runtime::Current();
  auto& root = rt.CreateObject(kPanelName);
  // Keeps the driver across scene changes, so queued results still arrive.
  rt.DontDestroyOnLoad(root);
  driver_ = &root.AddComponent<LocalStoreDriver>();
  driver_->service = this;

  // A child of its own, so that hiding the panel does not switch off the driver on the root.
  panel_ = &rt.CreateObject("Panel", &root);
  auto& shade = ui::MakeImage(rt, "Shade", panel_, {0, 0}, {ui::kCanvasWidth, ui::kCanvasHeight},
                              "", kPanelOrder);
  shade.color = {0, 0, 0, kShadeAlpha};
  shade.raycastTarget = true;  // the screen behind takes no taps while the store asks
  ui::MakeImage(rt, "Box", panel_, {0, 0}, kBoxSize, ui::kPanelSprite, kPanelOrder);
  // ShowPanel finds this text and the next by name, so the names here and there must match.
  ui::MakeText(rt, "Title", panel_, {0, kTitleY}, kLineSize, kTitleFont, kPanelOrder).bold = true;
  ui::MakeText(rt, "Price", panel_, {0, kPriceY}, kLineSize, kPriceFont, kPanelOrder);
  ui::MakeButton(rt, "Buy", panel_, {kButtonsX, kButtonsY}, kButtonSize, kPanelOrder, kBuyLabel,
                 [this] { ConfirmPurchase(); });
  ui::MakeButton(rt, "Cancel", panel_, {-kButtonsX, kButtonsY}, kButtonSize, kPanelOrder,
                 kCancelLabel, [this] { CancelPurchase(); });
  panel_->SetActive(false);
}

void LocalStoreService::ShowPanel(const Product& product) {
  EnsureDriver();
  // Set even when there is no panel, so ConfirmPurchase and CancelPurchase also work when called
  // without one.
  confirming_ = product.id;
  if (!panel_) return;
  panel_->Find("Title")->GetComponent<ui::Text>()->text = product.localizedTitle;
  panel_->Find("Price")->GetComponent<ui::Text>()->text = product.localizedPriceString;
  panel_->SetActive(true);
}

void LocalStoreService::HidePanel() {
  confirming_.clear();
  if (panel_) panel_->SetActive(false);
}

std::string LocalStoreService::PurchasesPath() const {
  return options_.dataDir + "/" + kPurchasesFileName;
}

void LocalStoreService::LoadTransactions() {
  const std::string text = ReadFile(PurchasesPath());
  // A missing file reads as empty text, the normal state before the first purchase, and is not
  // logged.
  if (text.empty()) return;
  const json file = json::parse(text, nullptr, false);
  if (!file.is_array()) {
    engine::Log::Write("LocalStore : " + PurchasesPath() + " is not a purchase record; ignored");
    return;
  }
  // Entries without an id or product are skipped. A missing "finished" counts as false, so that
  // purchase is delivered again.
  for (const auto& e : file)
    if (e.is_object() && e.value("id", "") != "" && e.value("product", "") != "")
      transactions_.push_back({e["id"], e["product"], e.value("finished", false)});
}

void LocalStoreService::SaveTransactions() const {
  json file = json::array();
  for (const auto& t : transactions_)
    file.push_back({{"id", t.id}, {"product", t.productId}, {"finished", t.finished}});
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  // Written beside and renamed over, so a crash leaves the old record or the new one.
  const std::string path = PurchasesPath(), temporary = path + ".new";
  {
    // The inner scope closes the file before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << file.dump(1);
    if (!out) {
      engine::Log::Write("LocalStore : cannot write " + temporary);
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) engine::Log::Write("LocalStore : cannot write " + path + ": " + ec.message());
}

}  // namespace store
