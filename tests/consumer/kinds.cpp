/*
 * Checks several embedded texts, the empty one included, and reports each even after another
 * fails.
 */
#include "quillet/embedded/texts/empty_txt.h"
#include "quillet/embedded/texts/large_txt.h"
#include "quillet/embedded/texts/mac_txt.h"
#include "quillet/embedded/texts/random_bin.h"
#include "quillet/embedded/texts/warned_txt.h"

#include "Embedded.h"

bool CheckKinds()
{
    bool good = HoldsFile(texts::mac_txt, "mac.txt");
    good = HoldsFile(texts::warned_txt, "warned.txt") && good;
    // The array is the terminator alone: N is 1, and the view compared has length 0.
    good = HoldsFile(texts::empty_txt, "empty.txt") && good;
    good = HoldsFile(texts::large_txt, "large.txt") && good;
    return HoldsFile(texts::random_bin, "random.bin") && good;
}
