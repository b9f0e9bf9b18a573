// The invoice window's F2 and F4: the save and the cash voucher it stores
// with the invoice, wired to what only the window shows and opens.
#include "purchasing/invoice/Tffactcomp.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "purchasing/Tfdmcmp.h"
#include "core/windows/AbridorVentanas.h"
#include "core/windows/PanelAviso.h"
#include "platform/dataset/RecordSet.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/einvoice/ImportacionFactura.h"
#include "purchasing/einvoice/RegistroFacturaElectronica.h"
#include "purchasing/cash/Tfegresocomp.h"
#include "purchasing/document/EdicionDocumento.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

#include "platform/widgets/editors/FieldLineEdit.h"

#include <QLabel>

void Tffactcomp::instale_grabacion()
{
    egreso_ = std::make_unique<EgresoCompra>(contexto());
    egreso_->abra();

    GuardadoFactura::Ventana ventana;
    ventana.termine_linea = [this] { reglas_->salga_de_lineas(); };
    ventana.panel = [this](const QString& texto) { core::muestre_aviso(*this, *Replicando, texto); };
    ventana.revise_contabilizacion = [this] {
        contexto().ventanas().abra_modal(QStringLiteral("revisar_contabilizacion"), this);
    };
    ventana.imprima = [this] {
        if (contexto().ventanas().abra_modal(QStringLiteral("imprimir_factura"), this) != widgets::ModalResult::None)
            return true;
        no_disponible(QStringLiteral("Impresión de facturas"));
        return false;
    };
    ventana.antes_de_aplicar = [this](int id) {
        if (importacion_ && importacion_->archivo())
            factura_electronica::ponga_registro(r_->CElectronica, id, *importacion_->archivo());
        else
            factura_electronica::quite_registro(r_->CElectronica);
    };
    ventana.grabada = [this](int) {
        if (importacion_)
            importacion_->olvide();
    };
    guardado_ = std::make_unique<GuardadoFactura>(contexto(), *r_, *egreso_, std::move(ventana));

    // A prefix chosen without an accounting interface is told at once.
    connect(reglas_.get(), &ReglasFactura::interfazPedida, this, [this](const QString& prefijo) {
        ejecute_protegido([&] {
            contexto().dmcmp.abre_interfaz(contexto(), RegistrosFactura::tipo_documento, prefijo, false);
        });
    });
}

void Tffactcomp::grabe_factura()
{
    if (contexto().dm.reconecte_compania_si_se_perdio()) {
        // The lists a refresh closed when the server went away.
        for (dataset::RecordSet* lista : {&r_->CBodega, &r_->CPrefijo()})
            if (!lista->isActive())
                lista->open();
        // A new invoice whose start the lost connection cut short lacks its
        // warehouse, number or dates; one without lines starts again.
        dataset::RecordSet& f = r_->CFactura;
        if (f.isActive() && f[u"FACO_ID"].asInt() == 0 && r_->CDetalle.isEmpty()) {
            documento::descarte(f);
            f.insert();
        }
    }
    // The next invoice is typed from its first field, as the first one was.
    if (guardado_->grabe() == GuardadoFactura::Paso::Grabada)
        NumProv->setFocus(Qt::OtherFocusReason);
}

void Tffactcomp::prepare_egreso()
{
    if (egreso_->grabado())
        return;
    if (!guardado_->termine_linea() || r_->CDetalle.isEmpty())
        return;
    const dataset::RecordSet& f = r_->CFactura;
    FacturaAPagar factura;
    factura.prefijo = f[u"PREF_PRE"].asText();
    factura.numero = f[u"FACO_NUMERO"].asText();
    factura.nit = f[u"TERC_NIT"].asText();
    factura.nombre_proveedor = reglas_->nombre_proveedor();
    factura.usuario = f[u"FACO_USUARIO"].asText();
    factura.fecha = f[u"FACO_FECHA"].asDate();
    factura.total = f[u"FACO_TOTAL"].asAmount();
    factura.neto = r_->calculo.neto_a_pagar();
    factura.rtfte = f[u"FACO_RTFTEMONTO"].asAmount();
    factura.rtiva = f[u"FACO_RTIVAMONTO"].asAmount();
    factura.rtica = f[u"FACO_RTICAMONTO"].asAmount();
    if (!egreso_->prepare(factura))
        return;
    struct Cierre {
        EgresoCompra& e;
        ~Cierre() { e.cierre_listas(); }
    } cierre{*egreso_};
    auto* ventana = new Tfegresocomp(contexto(), *egreso_);
    if (ventana->execModal(this) == widgets::ModalResult::Ok)
        egreso_->acepte();
    else
        egreso_->cancele();
}
