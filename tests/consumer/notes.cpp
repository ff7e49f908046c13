/*
 * Compares the embedded notes, less their terminator, with their file.
 */
#include "quillet/embedded/texts/notes_txt.h"

#include "Embedded.h"

bool CheckNotes()
{
    return HoldsFile(texts::notes_txt, "notes.txt");
}
