#include "platform/db/Identifier.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Identificadores, SoloNombresSimplesPasan)
{
    EXPECT_EQ(checkedIdentifier(QStringLiteral("facturas_compra")), QStringLiteral("FACTURAS_COMPRA"));
    EXPECT_EQ(checkedIdentifier(QStringLiteral("RDB$RELATIONS")), QStringLiteral("RDB$RELATIONS"));
    for (const char* bad : {"", "1TABLA", "a b", "x;drop table y", "t--", "\"Q\"", "ñandu",
                            "A234567890123456789012345678901X"})
        EXPECT_THROW(checkedIdentifier(QString::fromUtf8(bad)), Error) << bad;
}
