#include "core/numbering/TiposDocumento.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/modules/Tfdmcar.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
// Only the slots of these two modules are used: they are the modules' way of
// receiving an identifier from any other area.
#include "core/modules/TfdmInv.h"
#include "core/modules/Tfdmcxp.h"

#include <algorithm>

namespace core::numeracion {

namespace {

#define RANURA(modulo, campo) [](const Contexto& c) -> handover::Slot<int>* { return &c.modulo.campo; }

const TipoDocumento tabla[] = {
    // Purchasing shares the invoicing module's slots with the matching sales types.
    {21, "FACTURAS_COMPRA", "FACO_ID", "PREF_PRE", "FACO_NUMERO", false, true, RANURA(dmfact, id_factura)},
    {22, "REMISION_PROVEEDOR", "REPR_ID", "PREF_PRE", "REPR_NUMERO", false, true, RANURA(dmfact, id_remision)},
    {23, "ORDENES_COMPRA", "ORDC_ID", "PREF_PRE", "ORDC_NUMERO", false, true, RANURA(dmfact, id_orden)},
    {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "PREF_PRE", "DVCO_NUMERO", false, true, RANURA(dmfact, id_devolucion)},
    {25, "COTIZACION_PROVEEDOR", "COPR_ID", "PREF_PRE", "COPR_NUMERO", false, true, RANURA(dmfact, id_cotizacion)},

    {11, "ENTRADAS", "ENTR_ID", "PREF_PRE", "ENTR_NUMERO", false, false, RANURA(dminv, id_entrada)},
    {12, "SALIDAS", "SALI_ID", "PREF_PRE", "SALI_NUMERO", false, false, RANURA(dminv, id_salida)},
    {13, "TRASFERENCIAS", "TRAN_ID", "PREF_PRE", "TRAN_NUMERO", false, false, RANURA(dminv, id_traslado)},
    {14, "AJUSTES", "AJUS_ID", "PREF_PRE", "AJUS_NUMERO", false, false, RANURA(dminv, id_ajuste)},
    {15, "ENSAMBLES", "ENSA_ID", "PREF_PRE", "ENSA_NUMERO", false, false, RANURA(dminv, id_ensamble)},
    {16, "DESENSAMBLES", "DESE_ID", "PREF_PRE", "DESE_NUMERO", false, false, RANURA(dminv, id_desensamble)},
    {17, "RESERVAS", "RESE_ID", "PREF_PRE", "RESE_NUMERO", false, false, RANURA(dminv, id_reserva)},
    {18, "ORDENES_INVENTARIO", "ORIN_ID", "PREF_PRE", "ORIN_NUMERO", false, false, RANURA(dminv, id_orden_inventario)},

    {31, "FACTURAS", "FACT_ID", "PREF_PRE", "FACT_NUMERO", false, true, RANURA(dmfact, id_factura)},
    {32, "REMISIONES_VENTA", "REVT_ID", "PREF_PRE", "REVT_NUMERO", false, true, RANURA(dmfact, id_remision)},
    {33, "DEVOLUCIONES_VENTAS", "DEVT_ID", "PREF_PRE", "DEVT_NUMERO", false, true, RANURA(dmfact, id_devolucion)},
    {34, "PEDIDOS", "PEDI_ID", "PREF_PRE", "PEDI_NUMERO", false, true, RANURA(dmfact, id_orden)},
    {35, "COTIZACIONES", "COTI_ID", "PREF_PRE", "COTI_NUMERO", false, true, RANURA(dmfact, id_cotizacion)},
    // Both route sheets live in one table whose numbers repeat across the two types.
    {37, "RUTERO", "RUTE_ID", "PREF_PRE", "RUTE_NUMERO", true, true, nullptr},
    {38, "RUTERO", "RUTE_ID", "PREF_PRE", "RUTE_NUMERO", true, true, nullptr},

    {41, "NOTAS_DEBITO_CLIENTES", "NDCL_ID", "PREF_PRE", "NDCL_NUMERO", false, true, RANURA(dmcar, id_nota_debito)},
    {42, "NOTAS_CREDITO_CLIENTES", "NCCL_ID", "PREF_PRE", "NCCL_NUMERO", false, true, RANURA(dmcar, id_nota_credito)},
    {43, "APLICACION_CLIENTE", "APCL_ID", "PREF_PRE", "APCL_NUMERO", false, false, RANURA(dmcar, id_aplicacion)},
    {44, "PAGOS_CLIENTES", "PACL_ID", "PREF_PRE", "PACL_NUMERO", false, false, RANURA(dmcar, id_pago)},
    {45, "ANTICIPOS_CLIENTE", "ANCL_ID", "PREF_PRE", "ANCL_NUMERO", false, true, RANURA(dmcar, id_anticipo)},

    {51, "NOTAS_DEBITO_PROVEEDOR", "NDPR_ID", "PREF_PRE", "NDPR_NUMERO", false, true, RANURA(dmcxp, id_nota_debito_proveedor)},
    {52, "NOTAS_CREDITO_PROVEEDOR", "NCPR_ID", "PREF_PRE", "NCPR_NUMERO", false, true, RANURA(dmcxp, id_nota_credito_proveedor)},
    {53, "APLICACION_PROVEDOR", "APPR_ID", "PREF_PRE", "APPR_NUMERO", false, false, RANURA(dmcxp, id_aplicacion_proveedor)},
    // Supplier payments are disbursements: they share the disbursement's slot.
    {54, "PAGOS_PROVEEDOR", "PAPR_ID", "PREF_PRE", "PAPR_NUMERO", false, false, RANURA(dmcja, id_egreso)},
    {55, "ANTICIPOS_PROVEEDOR", "ANPR_ID", "PREF_PRE", "ANPR_NUMERO", false, true, RANURA(dmcxp, id_anticipo_proveedor)},

    {61, "RECIBOS_CAJA", "RECA_ID", "PREF_PRE", "RECA_NUMERO", false, true, RANURA(dmcja, id_recibo_caja)},
    {62, "EGRESOS", "EGRE_ID", "PREF_PRE", "EGRE_NUMERO", false, false, RANURA(dmcja, id_egreso)},
    {63, "CAMBIO_DOCUMENTOS", "CADO_ID", "PREF_PRE", "CADO_NUMERO", false, false, RANURA(dmcja, id_cambio_documento)},
    {64, "CONSIGNA_TARJETAS", "COTJ_ID", "PREF_PRE", "COTJ_NUMERO", false, false, RANURA(dmcja, id_consignacion)},
    {65, "RECIBO_PROVISIONAL", "RCPR_ID", "PREF_PRE", "RCPR_NUMERO", false, false, RANURA(dmcja, id_recibo_provisional)},
    {66, "TRASLADOS_CAJA", "TRCJ_ID", "PREF_PRE", "TRCJ_NUMERO", false, false, RANURA(dmcja, id_traslado_caja)},

    // A returned cheque is numbered in its bank's series.
    {77, "DEVOLUCION_CHEQUES", "DVCH_ID", "PRBA_PRE", "DVCH_NUMDOC", false, true, nullptr},

    // Transport: consignment notes of both kinds share one table and one slot.
    {85, "CARGA_REMESA", "CGRM_ID", "CGRM_PREF", "CGRM_NUMERO", true, true, RANURA(dm, id_remesa)},
    {86, "TIQUETE_PASAJERO", "TIQP_ID", "TIQP_PREF", "TIQP_NUMERO", false, true, RANURA(dm, id_tiquete)},
    {87, "CARGA_REMESA", "CGRM_ID", "CGRM_PREF", "CGRM_NUMERO", true, true, RANURA(dm, id_remesa)},
    {88, "MANIFIESTO_CARGA", "MANC_ID", "MANC_PREF", "MANC_NUMERO", false, false, RANURA(dm, id_manifiesto)},
    {89, "PLANILLA_PASAJEROS", "PLPA_ID", "PLPA_PREF", "PLPA_NUMERO", false, false, RANURA(dm, id_planilla)},
};

#undef RANURA

} // namespace

std::span<const TipoDocumento> tipos_documento() { return tabla; }

const TipoDocumento* tipo_documento(int tipo)
{
    const auto it = std::find_if(std::begin(tabla), std::end(tabla), [tipo](const TipoDocumento& t) { return t.tipo == tipo; });
    return it == std::end(tabla) ? nullptr : &*it;
}

} // namespace core::numeracion
