#include "logo_bin.h"

#include "Embedded.h"

bool CheckLogo()
{
    return HoldsFile({embedded::logo_bin, sizeof embedded::logo_bin}, "logo.bin");
}
