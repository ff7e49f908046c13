/*
 * Compares the query declared under raw with its file's exact bytes.
 */
#include "quillet/embedded/texts/raw/query_sql.h"

#include "Embedded.h"

bool CheckQuery()
{
    return HoldsFile(texts::raw::query_sql, "query.sql");
}
