/*
 * Compares the msvc2019 declaration with the same large.txt that CheckKinds reads.
 */
#include "quillet/embedded/texts/msvc2019/large_txt.h"

#include "Embedded.h"

bool CheckLarge()
{
    return HoldsFile(texts::msvc2019::large_txt, "large.txt");
}
