/*
 * Compares an embedded binary array, less its terminator, with its file.
 */
#include "quillet/embedded/texts/logo_bin.h"

#include "Embedded.h"

bool CheckLogo()
{
    return HoldsFile(texts::logo_bin, "logo.bin");
}
