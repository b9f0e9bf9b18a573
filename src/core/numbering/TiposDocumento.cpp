#include "core/numbering/TiposDocumento.h"

#include <algorithm>

namespace core::numeracion {

namespace {

const TipoDocumento tabla[] = {
    {21, "FACTURAS_COMPRA", "FACO_ID", "PREF_PRE", "FACO_NUMERO", false, true},
    {22, "REMISION_PROVEEDOR", "REPR_ID", "PREF_PRE", "REPR_NUMERO", false, true},
    {23, "ORDENES_COMPRA", "ORDC_ID", "PREF_PRE", "ORDC_NUMERO", false, true},
    {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "PREF_PRE", "DVCO_NUMERO", false, true},
    {25, "COTIZACION_PROVEEDOR", "COPR_ID", "PREF_PRE", "COPR_NUMERO", false, true},

    {11, "ENTRADAS", "ENTR_ID", "PREF_PRE", "ENTR_NUMERO", false, false},
    {12, "SALIDAS", "SALI_ID", "PREF_PRE", "SALI_NUMERO", false, false},
    {13, "TRASFERENCIAS", "TRAN_ID", "PREF_PRE", "TRAN_NUMERO", false, false},
    {14, "AJUSTES", "AJUS_ID", "PREF_PRE", "AJUS_NUMERO", false, false},
    {15, "ENSAMBLES", "ENSA_ID", "PREF_PRE", "ENSA_NUMERO", false, false},
    {16, "DESENSAMBLES", "DESE_ID", "PREF_PRE", "DESE_NUMERO", false, false},
    {17, "RESERVAS", "RESE_ID", "PREF_PRE", "RESE_NUMERO", false, false},
    {18, "ORDENES_INVENTARIO", "ORIN_ID", "PREF_PRE", "ORIN_NUMERO", false, false},

    {31, "FACTURAS", "FACT_ID", "PREF_PRE", "FACT_NUMERO", false, true},
    {32, "REMISIONES_VENTA", "REVT_ID", "PREF_PRE", "REVT_NUMERO", false, true},
    {33, "DEVOLUCIONES_VENTAS", "DEVT_ID", "PREF_PRE", "DEVT_NUMERO", false, true},
    {34, "PEDIDOS", "PEDI_ID", "PREF_PRE", "PEDI_NUMERO", false, true},
    {35, "COTIZACIONES", "COTI_ID", "PREF_PRE", "COTI_NUMERO", false, true},
    // Both route sheets live in one table whose numbers repeat across the two types.
    {37, "RUTERO", "RUTE_ID", "PREF_PRE", "RUTE_NUMERO", true, true},
    {38, "RUTERO", "RUTE_ID", "PREF_PRE", "RUTE_NUMERO", true, true},

    {41, "NOTAS_DEBITO_CLIENTES", "NDCL_ID", "PREF_PRE", "NDCL_NUMERO", false, true},
    {42, "NOTAS_CREDITO_CLIENTES", "NCCL_ID", "PREF_PRE", "NCCL_NUMERO", false, true},
    {43, "APLICACION_CLIENTE", "APCL_ID", "PREF_PRE", "APCL_NUMERO", false, false},
    {44, "PAGOS_CLIENTES", "PACL_ID", "PREF_PRE", "PACL_NUMERO", false, false},
    {45, "ANTICIPOS_CLIENTE", "ANCL_ID", "PREF_PRE", "ANCL_NUMERO", false, true},

    {51, "NOTAS_DEBITO_PROVEEDOR", "NDPR_ID", "PREF_PRE", "NDPR_NUMERO", false, true},
    {52, "NOTAS_CREDITO_PROVEEDOR", "NCPR_ID", "PREF_PRE", "NCPR_NUMERO", false, true},
    {53, "APLICACION_PROVEDOR", "APPR_ID", "PREF_PRE", "APPR_NUMERO", false, false},
    {54, "PAGOS_PROVEEDOR", "PAPR_ID", "PREF_PRE", "PAPR_NUMERO", false, false},
    {55, "ANTICIPOS_PROVEEDOR", "ANPR_ID", "PREF_PRE", "ANPR_NUMERO", false, true},

    {61, "RECIBOS_CAJA", "RECA_ID", "PREF_PRE", "RECA_NUMERO", false, true},
    {62, "EGRESOS", "EGRE_ID", "PREF_PRE", "EGRE_NUMERO", false, false},
    {63, "CAMBIO_DOCUMENTOS", "CADO_ID", "PREF_PRE", "CADO_NUMERO", false, false},
    {64, "CONSIGNA_TARJETAS", "COTJ_ID", "PREF_PRE", "COTJ_NUMERO", false, false},
    {65, "RECIBO_PROVISIONAL", "RCPR_ID", "PREF_PRE", "RCPR_NUMERO", false, false},
    {66, "TRASLADOS_CAJA", "TRCJ_ID", "PREF_PRE", "TRCJ_NUMERO", false, false},

    // A returned cheque is numbered in its bank's series.
    {77, "DEVOLUCION_CHEQUES", "DVCH_ID", "PRBA_PRE", "DVCH_NUMDOC", false, true},

    // Transport: consignment notes of both kinds share one table.
    {85, "CARGA_REMESA", "CGRM_ID", "CGRM_PREF", "CGRM_NUMERO", true, true},
    {86, "TIQUETE_PASAJERO", "TIQP_ID", "TIQP_PREF", "TIQP_NUMERO", false, true},
    {87, "CARGA_REMESA", "CGRM_ID", "CGRM_PREF", "CGRM_NUMERO", true, true},
    {88, "MANIFIESTO_CARGA", "MANC_ID", "MANC_PREF", "MANC_NUMERO", false, false},
    {89, "PLANILLA_PASAJEROS", "PLPA_ID", "PLPA_PREF", "PLPA_NUMERO", false, false},
};

} // namespace

std::span<const TipoDocumento> tipos_documento() { return tabla; }

const TipoDocumento* tipo_documento(int tipo)
{
    const auto it = std::find_if(std::begin(tabla), std::end(tabla), [tipo](const TipoDocumento& t) { return t.tipo == tipo; });
    return it == std::end(tabla) ? nullptr : &*it;
}

} // namespace core::numeracion
