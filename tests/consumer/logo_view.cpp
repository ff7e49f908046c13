#include "quillet/embedded/texts/view/logo_view_bin.h"

#include "Embedded.h"

// A view holds no terminator of its own: the one after it is the literal's.
bool CheckLogoView()
{
    return texts::view::logo_view_bin.data()[texts::view::logo_view_bin.size()] == '\0' &&
           HoldsFile(texts::view::logo_view_bin, "logo-view.bin");
}
