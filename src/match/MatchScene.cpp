/*
 * Assembles the match scene in code. The table view comes first, then the background, ground, deck
 * and four seats, and last the controller, which is handed pointers to what was built before it.
 * Default pictures and both stores come from the shared catalogues.
 */
#include "match/MatchScene.h"

#include <string>

#include "economy/ProductCatalogue.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "match/MatchCatalogues.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"
#include "players/Ai.h"
#include "players/Player.h"
#include "table_view/TableLayout.h"
#include "table_view/TableViewScene.h"

namespace {
constexpr int kGameManagerViewId = 1;
// The seat index is added to this, so seat 3 gets 13; the controller's id must stay outside that
// range.
constexpr int kFirstSeatViewId = 10;
}  // namespace

void BuildMatchScene(engine::Runtime& runtime) {
  auto& catalogues = MatchCatalogues::Default();
  BuildTableView(runtime, &ProductCatalogue::Default().MessagesStore);

  auto& table = runtime.CreateObject("TableBackground");
  auto& tableImage = table.AddComponent<ui::Image>();
  tableImage.size = {ui::kCanvasWidth, ui::kCanvasHeight};
  tableImage.order = table_layout::kOrderTable;
  tableImage.raycastTarget = false;
  tableImage.sprite = catalogues.DefaultTable;

  auto& ground = runtime.CreateObject("Ground");
  ground.transform().Position(table_layout::kGroundPosition);

  auto& deckObject = runtime.CreateObject("Deck");
  auto& deck = deckObject.AddComponent<Deck>();
  deck.FlippedCardSprite = catalogues.DefaultCardBack;

  // Order matters: the controller takes a player's position in this list as the seat index, and
  // teams follow from it (0 and 2 against 1 and 3).
  std::vector<Player*> seats;
  for (int i = 0; i < GameManager::kSeatCount; ++i) {
    auto name = "Player" + std::to_string(i);
    auto& seat = runtime.CreateObject(name);
    seat.AddComponent<room::NetworkView>(kFirstSeatViewId + i, name);
    seats.push_back(&seat.AddComponent<Player>());
    seat.AddComponent<Ai>();
  }

  auto& controller = runtime.CreateObject("GameManager");
  controller.AddComponent<room::NetworkView>(kGameManagerViewId, "GameManager");
  auto& gm = controller.AddComponent<GameManager>();
  gm.Players = seats;
  gm.Deck = &deck;
  gm.Ground = &ground;
  gm.TableBackground = &tableImage;
  // The controller holds its stores by value, so it gets its own, apart from the read-only shared
  // catalogue.
  gm.CardBackgroundStore = catalogues.CardBackgrounds;
  gm.TableBackgroundsStore = catalogues.TableBackgrounds;
}
