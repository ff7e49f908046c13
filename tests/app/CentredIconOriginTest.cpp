// Where the minimised converter dialog draws its icon: centred, truncating toward zero.
#include <gtest/gtest.h>

#include <ostream>

#include "IconPlacement.h"

namespace {

struct OriginCase {
    int client;
    int icon;
    int origin;
};

void PrintTo(const OriginCase& c, std::ostream* out)
{
    *out << "client " << c.client << ", icon " << c.icon;
}

class CentredIconOriginTest : public testing::TestWithParam<OriginCase> {};

TEST_P(CentredIconOriginTest, PutsTheSparePixelBeforeTheIconAndTruncatesTowardZero)
{
    const OriginCase& c = GetParam();
    EXPECT_EQ(CentredIconOrigin(c.client, c.icon), c.origin);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentredIconOriginTest,
                         testing::Values(OriginCase{0, 32, -15}, // not -16: the negative half is truncated toward zero
                                         OriginCase{1, 32, -15}, OriginCase{29, 32, -1}, OriginCase{30, 32, 0},
                                         OriginCase{32, 32, 0}, OriginCase{33, 32, 1}, OriginCase{34, 32, 1},
                                         OriginCase{100, 32, 34}, OriginCase{101, 32, 35}, OriginCase{48, 16, 16}));

} // namespace
