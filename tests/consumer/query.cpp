#include "query_sql.h"

#include "Embedded.h"

bool CheckQuery()
{
    return HoldsFile({embedded::query_sql, sizeof embedded::query_sql}, "query.sql");
}
