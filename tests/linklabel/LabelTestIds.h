// Identifiers of the link label tests' own dialog template; shared by its resource script and the
// tests. Preprocessor-only so that windres reads it too.
#pragma once

#define IDD_LABEL_TEST 200

#define IDC_LEFT 2001         // left-aligned, its box larger than its text
#define IDC_LEFT_SMALL 2002   // left-aligned, its box smaller than its text
#define IDC_CENTRE 2003       // SS_CENTER
#define IDC_RIGHT 2004        // SS_RIGHT
#define IDC_CENTRE_IMAGE 2005 // SS_CENTERIMAGE, left-aligned
#define IDC_CENTRE_BOTH 2006  // SS_CENTER | SS_CENTERIMAGE
#define IDC_SIMPLE 2007       // SS_SIMPLE: both alignment bits set
#define IDC_NO_WORD_WRAP 2008 // SS_LEFTNOWORDWRAP: neither alignment bit set
#define IDC_EMPTY 2009        // no text
