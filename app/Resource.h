// Identifiers of the program's resources and of the controls in its dialog templates.
// Shared by the resource script (res/) and the dialog classes; preprocessor-only so windres reads it too.
#pragma once

// Resources
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CONVERTER 102
#define IDI_QUILLET 128

// The About item that the converter dialog appends to its system menu
#define IDM_ABOUTBOX 0x0010

// Controls; statics that the code never addresses have no identifier of their own
#define IDC_STATIC (-1)
#define IDC_CONVERT_PLAIN 1001
#define IDC_SOURCE 1002
#define IDC_CONVERT_HTML 1003
#define IDC_RESULT 1004
#define IDC_TOTAL 1005
#define IDC_CLEAR 1006
#define IDC_MAIL_LINK 1007
#define IDC_WEB_LINK 1008
#define IDC_PERCENT 1009
