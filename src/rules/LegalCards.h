// Which cards of a hand may be played into a trick: follow the led suit (over-trumping an
// opponent's trump when trumps are led), else trump an opponent's winning card under
// Hokom, and no trump lead under a locked double while another suit is held.
#pragma once

#include "rules/Contract.h"
#include "rules/Trick.h"

namespace rules {

Hand LegalCards(Hand hand, const Trick& trick, int seat, const Contract& contract);

}  // namespace rules
