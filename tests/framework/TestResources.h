// Identifiers of the framework tests' own dialog templates, controls and strings.
// Shared by FrameworkTests.rc and the tests; preprocessor-only so windres reads it too.
#pragma once

// Dialogs
#define IDD_PROBE 150   // extended template at 0,0, not visible: controls of every kind
#define IDD_CLASSIC 151 // classic template at 0,0, visible
#define IDD_PLACED 152  // extended template at 10,10: the framework leaves it where it is
#define IDD_MISSING 159 // no such template

// Controls of IDD_PROBE
#define IDC_PROBE 1101     // a control of the tests' probe window class
#define IDC_LABEL 1102     // a static
#define IDC_BOX 1103       // a one-line edit box
#define IDC_OPTION 1104    // an auto check box
#define IDC_NOT_THERE 1199 // no control has this identifier

// Strings
#define IDS_FIFTEENTH 15 // last entry of the first string block
#define IDS_SIXTEENTH 16 // first entry of the second block
#define IDS_PROBE 300
#define IDS_ABSENT_IN_BLOCK 301
#define IDS_ACCENTED 302
#define IDS_JAPANESE 303
#define IDS_NO_BLOCK 9000
