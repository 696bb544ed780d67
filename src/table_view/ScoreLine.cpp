/*
 * Writes a pair of scores as text into a row's two labels, skipping a label that is not set.
 */
#include "table_view/ScoreLine.h"

#include <string>

void ScoreLine::SetScore(int ours, int thiers) {
  if (Ours) Ours->text = std::to_string(ours);
  if (Thiers) Thiers->text = std::to_string(thiers);
}
