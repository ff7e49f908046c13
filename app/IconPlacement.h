// Where the converter dialog draws its icon while minimised. Used by CConverterDialog::OnPaint
// and its tests.
#pragma once

// The offset at which an icon `iconExtent` long stands centred in `clientExtent`; an odd
// difference puts the spare pixel before the icon. Signed and truncating toward zero, so a
// client narrower than the icon gives -15, not -16, for 0 and 32.
constexpr int CentredIconOrigin(int clientExtent, int iconExtent) noexcept
{
    return (clientExtent - iconExtent + 1) / 2;
}
