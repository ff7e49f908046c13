#include "logo_view_bin.h"

#include "Embedded.h"

// A view holds no terminator of its own: the one after it is the literal's.
bool CheckLogoView()
{
    return HoldsFile({embedded::logo_view_bin.data(), embedded::logo_view_bin.size() + 1}, "logo-view.bin");
}
