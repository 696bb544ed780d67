/*
 * Reads the product file once and turns each list into typed records for the store. Load parses
 * the text, Entries walks one list and resolves each entry's product name, and a small reader per
 * record type fills in the other fields. A bad entry costs only itself, while a value of the wrong
 * type ends the reading and keeps the lists already assigned.
 */
#include "economy/ProductCatalogue.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

constexpr const char* kFile = "products.json";

std::optional<Product> ProductOf(const json& entry) {
  return entry.is_object() && entry.contains("Product") && entry["Product"].is_string()
             ? ProductFromName(entry["Product"].get<std::string>())
             : std::nullopt;
}

// Each entry of `list` read by `read`, those that do not read left out with a log line.
template <typename T, typename Read>
std::vector<T> Entries(const json& file, const char* list, Read read) {
  // T is default-constructed for each entry and moved out only if the product name resolves and
  // the reader accepts it, so the result can be shorter than the file's list but keeps its order.
  std::vector<T> out;
  if (!file.contains(list) || !file[list].is_array()) {
    engine::Log::Write(std::string("products.json : no list ") + list);
    return out;
  }
  for (const auto& entry : file[list]) {
    T item;
    auto product = ProductOf(entry);
    if (product && read(entry, *product, item))
      out.push_back(std::move(item));
    else
      engine::Log::Write(std::string("products.json : an entry of ") + list + " is not a product");
  }
  return out;
}

// Absent keys fall back to "", 0 and 0.0, but a present key of the wrong type throws, which Load
// catches.
bool ReadConsumable(const json& e, Product product, ConsumableProductData& out) {
  out = {e.value("NameLocatizationKey", ""), product, e.value("Amount", 0), e.value("Price", 0.0f)};
  return true;
}

}  // namespace

ProductCatalogue ProductCatalogue::Load(const std::string& path) {
  ProductCatalogue c;
  std::ifstream in(path, std::ios::binary);
  // With exceptions off, bad JSON gives a discarded value, and so does the empty text of a file
  // that did not open; both fail the object test below.
  const json file =
      json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (!file.is_object()) {
    engine::Log::Write("products.json : cannot read " + path);
    return c;
  }
  // Each list is assigned only after Entries returns. If a VIP Price is a string, the money and
  // jewelry packs stay, while the VIP and message lists remain empty and the name change keeps its
  // default.
  try {
    c.MoneyProducts = Entries<ConsumableProductData>(file, "MoneyProducts", ReadConsumable);
    c.JewelryProducts = Entries<ConsumableProductData>(file, "JewelryProducts", ReadConsumable);
    c.VIP_Products = Entries<SubscriptionProductData>(
        file, "VIP_Products", [](const json& e, Product p, SubscriptionProductData& out) {
          out = {e.value("NameLocalizationKey", ""), p, e.value("DurationDays", 0),
                 e.value("Price", 0.0f)};
          return true;
        });
    c.MessagesStore.MessagesPackages = Entries<PredefinedMessagesData>(
        file, "MessagesPackages", [](const json& e, Product p, PredefinedMessagesData& out) {
          out = {e.value("NameLocalizationKey", ""), p,
                 e.value("PredefinedMessagesKeys", std::vector<std::string>{}),
                 e.value("Price", 0.0f)};
          return true;
        });
    if (file.contains("ChangeNameData"))
      ReadConsumable(file["ChangeNameData"], Product::ChangeName, c.ChangeNameData);
  } catch (const json::exception& e) {
    // A value of the wrong type: what was read so far stays.
    engine::Log::Write(std::string("products.json : ") + e.what());
  }
  return c;
}

const ProductCatalogue& ProductCatalogue::Default() {
  static const ProductCatalogue catalogue = Load(engine::AssetPath(kFile));
  return catalogue;
}
