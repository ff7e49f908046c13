#include "notes_txt.h"

#include "Embedded.h"

bool CheckNotes()
{
    return HoldsFile({embedded::notes_txt, sizeof embedded::notes_txt}, "notes.txt");
}
