#pragma once
// The gold that one MyCreateGold (count, die, multiplier) call creates.

namespace lootforge {

struct GoldRoll {
    double mean = 0.0;
    double min = 0.0;  // whole numbers of pieces
    double max = 0.0;
    // False when the dice allow too many totals to add up one by one; the
    // mean then treats the truncation of the product as a loss of half a
    // piece on average.
    bool exact = true;
};

// As the exported call rolls it: the multiplier goes through its two-decimal
// text and single-precision arithmetic, the product is truncated and raised
// to at least 1. Fewer than one die rolls one, as the game's dice functions do.
GoldRoll rollGold(int count, int die, float multiplier);

// The multiplier as the script holds it: the value of its "%.2f" text.
float scriptMultiplier(float multiplier);

}  // namespace lootforge
