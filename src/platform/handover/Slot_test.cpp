#include "platform/handover/Slot.h"

#include <QString>

#include <gtest/gtest.h>

using handover::Slot;

TEST(Slot, TakeReturnsTheValueOnceAndLeavesTheSlotEmpty)
{
    Slot<QString> nit_seleccionado;
    nit_seleccionado.put(QStringLiteral("800123456"));

    EXPECT_EQ(nit_seleccionado.take(), QStringLiteral("800123456"));
    EXPECT_FALSE(nit_seleccionado.has());
    EXPECT_EQ(nit_seleccionado.take(), std::nullopt);
}

TEST(Slot, PeekReadsWithoutClearingAndALaterPutReplaces)
{
    Slot<int> id_factura;
    id_factura.put(7);
    id_factura.put(9);

    EXPECT_EQ(id_factura.peek(), 9);
    EXPECT_TRUE(id_factura.has());
    EXPECT_EQ(id_factura.take(), 9);
}

TEST(Slot, RevisionMovesOnEveryPutAndOnEmptyingOnly)
{
    Slot<QString> articulo_seleccionado;
    const auto seen = articulo_seleccionado.revision();
    articulo_seleccionado.take();
    articulo_seleccionado.clear();
    EXPECT_FALSE(articulo_seleccionado.changedSince(seen));

    articulo_seleccionado.put(QStringLiteral("A-1"));
    EXPECT_TRUE(articulo_seleccionado.changedSince(seen));

    const auto afterPut = articulo_seleccionado.revision();
    articulo_seleccionado.put(QStringLiteral("A-1"));
    EXPECT_TRUE(articulo_seleccionado.changedSince(afterPut));

    const auto afterSecondPut = articulo_seleccionado.revision();
    articulo_seleccionado.take();
    EXPECT_TRUE(articulo_seleccionado.changedSince(afterSecondPut));
}
