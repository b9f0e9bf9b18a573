// The suppliers of the demo's soda (VAT 19 %), newest first.
#include "masters/articulos/Tfprovxart.h"

#include "core/Tfdm.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"

namespace {

class ProveedoresPorArticulo : public ArticulosDePrueba<Tfprovxart> {};

} // namespace

TEST_F(ProveedoresPorArticulo, ElMasRecienteArribaConSuCostoMasImpuestos)
{
    ingrese({QStringLiteral("DELETE FROM PROVEEDOR_ARTICULO WHERE ARTI_COD = 'GAS1500'"),
             QStringLiteral("INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO, PVAR_FECHA) "
                            "VALUES ('900456789', 'GAS1500', 'G15', 'GASEOSA 1.5', 1001, DATE '2026-03-01')"),
             QStringLiteral("INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES, PVAR_COSTO, PVAR_FECHA) "
                            "VALUES ('91234567', 'GAS1500', 'X1', 'GASEOSA', 900, DATE '2026-05-01')")});
    modulo.dm.articulo_existencias.put(QStringLiteral("GAS1500"));
    ASSERT_TRUE(abra(QStringLiteral("proveedores_articulo")));
    dataset::RecordSet& s = *ventana->CProveedores;
    ASSERT_EQ(s.recordCount(), 2);
    QStringList filas;
    for (int i = 0; i < s.recordCount(); ++i)
        filas << s.valueAt(i, s.fieldIndex(u"PVAR_COD")).toText() + u'='
                     + QString::number(static_cast<double>(s.valueAt(i, s.fieldIndex(u"COSTO_IMPTOS")).toAmount().toLongDouble()), 'f', 2);
    // 900 x 1.19 = 1,071; 1,001 x 1.19 = 1,191.19, to whole units.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("X1=1071.00"), QStringLiteral("G15=1191.00")}));
    EXPECT_FALSE(modulo.dm.articulo_existencias.has());
}
