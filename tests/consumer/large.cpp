#include "large_txt.h"

#include "Embedded.h"

bool CheckLarge()
{
    return HoldsFile({embedded::large_txt, sizeof embedded::large_txt}, "large.txt");
}
