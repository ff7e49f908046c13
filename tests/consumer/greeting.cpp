/*
 * Compares the greeting's bytes in its own encoding, without converting them to Unicode.
 */
#include "quillet/embedded/texts/sjis/greeting_sjis.h"

#include "Embedded.h"

bool CheckGreeting()
{
    return HoldsFile(texts::sjis::greeting_sjis, "greeting.sjis");
}
