/*
 * Draws a slider's current look; the template's body lives here, so each look type needs an
 * explicit instantiation below.
 */
#include "economy/LookSliders.h"

#include "economy/Bundle.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

template <typename Look>
void LookSlider<Look>::UpdateUI(Look item) {
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  // Without a bundle or a profile the lock shows.
  if (Lock) Lock->SetActive(!(profile && profile->HasProduct(item.Product)));
  if (CurrentValue) CurrentValue->sprite = Picture(item);
}

template class LookSlider<CardBackgroundData>;
template class LookSlider<TableBackgroundData>;
