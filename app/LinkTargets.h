// The texts and targets of the mail and web link labels, the same in both dialogs.
// The resource script shows the address and the web page as the labels' texts; the dialogs set the targets.
#pragma once

#define QUILLET_MAIL_ADDRESS "support@tarnfeld.example"
#define QUILLET_MAIL_TARGET "mailto:" QUILLET_MAIL_ADDRESS "?subject=[freeware].[Quillet]"
#define QUILLET_WEB_ADDRESS "https://www.tarnfeld.example/utilities/"
