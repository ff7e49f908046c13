#include "greeting_sjis.h"

#include "Embedded.h"

bool CheckGreeting()
{
    return HoldsFile({embedded::greeting_sjis, sizeof embedded::greeting_sjis}, "greeting.sjis");
}
