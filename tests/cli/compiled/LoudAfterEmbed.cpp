// A declaration written with --embed silences Clang's length warning for itself alone: the long
// literal written after it, without --embed, must still be refused.
#include "k_units8_65537_embed.inc"
#include "k_units8_65537_gnu.inc"
