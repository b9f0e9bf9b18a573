#include "purchasing/einvoice/LectorDocumentoElectronico.h"

namespace factura_electronica {

namespace {

QString nombre_legible(const NodoXml& nodo)
{
    return nodo.nombre.isEmpty() ? QStringLiteral("(sin nombre)") : nodo.nombre;
}

class LectorUbl {
public:
    explicit LectorUbl(const NodoXml& raiz) : raiz_(raiz) {}

    DocumentoElectronico lea()
    {
        DocumentoElectronico d;
        d.tipo = raiz_.es(ns::credit_note, u"CreditNote") ? TipoDocumento::nota_credito : TipoDocumento::factura;
        lea_encabezado(d);
        d.proveedor = lea_parte(raiz_.busque(u"cac:AccountingSupplierParty/cac:Party"));
        d.comprador = lea_parte(raiz_.busque(u"cac:AccountingCustomerParty/cac:Party"));
        if (d.proveedor.nit.isEmpty())
            throw ErrorLectura(QStringLiteral("La factura %1 no trae el NIT del proveedor (AccountingSupplierParty).")
                                   .arg(d.numero));
        const QStringView linea = d.tipo == TipoDocumento::factura ? u"cac:InvoiceLine" : u"cac:CreditNoteLine";
        for (const NodoXml* nodo : raiz_.todos(linea))
            d.lineas.push_back(lea_linea(*nodo, d.tipo));
        for (const NodoXml* nodo : raiz_.todos(u"cac:AllowanceCharge"))
            d.descuentos_cargos.push_back(lea_descuento_cargo(*nodo));
        for (const NodoXml* nodo : raiz_.todos(u"cac:TaxTotal"))
            d.impuestos.push_back(lea_total_impuesto(*nodo));
        for (const NodoXml* nodo : raiz_.todos(u"cac:WithholdingTaxTotal"))
            d.retenciones.push_back(lea_total_impuesto(*nodo));
        lea_totales(d);
        return d;
    }

private:
    void lea_encabezado(DocumentoElectronico& d)
    {
        d.numero = raiz_.texto_de(u"cbc:ID");
        if (d.numero.isEmpty())
            throw ErrorLectura(QStringLiteral("El documento no trae su número (cbc:ID)."));
        if (d.numero.size() > 40)
            throw ErrorLectura(QStringLiteral("El número del documento «%1...» es demasiado largo.").arg(d.numero.left(20)));
        d.cufe = raiz_.texto_de(u"cbc:UUID");
        if (d.cufe.isEmpty())
            throw ErrorLectura(QStringLiteral("El documento %1 no trae su CUFE (cbc:UUID).").arg(d.numero));
        if (d.cufe.size() > 128)
            throw ErrorLectura(QStringLiteral("El CUFE del documento %1 es demasiado largo.").arg(d.numero));
        if (const NodoXml* uuid = raiz_.busque(u"cbc:UUID"))
            d.esquema_cufe = uuid->atributo(u"schemeName");
        d.tipo_codigo = raiz_.texto_de(d.tipo == TipoDocumento::factura ? u"cbc:InvoiceTypeCode" : u"cbc:CreditNoteTypeCode");
        d.personalizacion = raiz_.texto_de(u"cbc:CustomizationID");
        d.ambiente = raiz_.texto_de(u"cbc:ProfileExecutionID");
        d.fecha = fecha_obligatoria(u"cbc:IssueDate", raiz_);
        d.hora = raiz_.texto_de(u"cbc:IssueTime");
        d.vence = fecha_opcional(u"cbc:DueDate", raiz_);
        if (!d.vence)
            d.vence = fecha_opcional(u"cac:PaymentMeans/cbc:PaymentDueDate", raiz_);
        d.forma_pago = raiz_.texto_de(u"cac:PaymentMeans/cbc:ID");
        d.medio_pago = raiz_.texto_de(u"cac:PaymentMeans/cbc:PaymentMeansCode");
        d.moneda = raiz_.texto_de(u"cbc:DocumentCurrencyCode");
        d.tasa_cambio = cantidad_opcional(u"cac:PaymentExchangeRate/cbc:CalculationRate", raiz_);
        d.orden_compra = raiz_.texto_de(u"cac:OrderReference/cbc:ID");
        d.factura_referida = raiz_.texto_de(u"cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID");
    }

    Parte lea_parte(const NodoXml* nodo) const
    {
        Parte p;
        if (!nodo)
            return p;
        const NodoXml* id = nodo->busque(u"cac:PartyTaxScheme/cbc:CompanyID");
        if (!id || id->texto.trimmed().isEmpty())
            id = nodo->busque(u"cac:PartyLegalEntity/cbc:CompanyID");
        if (!id || id->texto.trimmed().isEmpty())
            id = nodo->busque(u"cac:PartyIdentification/cbc:ID");
        if (id) {
            p.nit = id->texto.trimmed();
            p.digito_verificacion = id->atributo(u"schemeID");
            p.tipo_identificacion = id->atributo(u"schemeName");
        }
        p.razon_social = nodo->texto_de(u"cac:PartyTaxScheme/cbc:RegistrationName");
        if (p.razon_social.isEmpty())
            p.razon_social = nodo->texto_de(u"cac:PartyLegalEntity/cbc:RegistrationName");
        p.nombre_comercial = nodo->texto_de(u"cac:PartyName/cbc:Name");
        if (p.razon_social.isEmpty())
            p.razon_social = p.nombre_comercial;
        for (const QString& codigo : nodo->texto_de(u"cac:PartyTaxScheme/cbc:TaxLevelCode").split(u';', Qt::SkipEmptyParts))
            p.responsabilidades << codigo.trimmed();
        const NodoXml* direccion = nodo->busque(u"cac:PhysicalLocation/cac:Address");
        if (!direccion)
            direccion = nodo->busque(u"cac:PartyTaxScheme/cac:RegistrationAddress");
        if (direccion) {
            p.direccion = direccion->texto_de(u"cac:AddressLine/cbc:Line");
            p.ciudad = direccion->texto_de(u"cbc:CityName");
            p.codigo_ciudad = direccion->texto_de(u"cbc:ID");
            p.departamento = direccion->texto_de(u"cbc:CountrySubentity");
            p.pais = direccion->texto_de(u"cac:Country/cbc:IdentificationCode");
        }
        p.correo = nodo->texto_de(u"cac:Contact/cbc:ElectronicMail");
        return p;
    }

    Linea lea_linea(const NodoXml& nodo, TipoDocumento tipo) const
    {
        Linea l;
        l.id = nodo.texto_de(u"cbc:ID");
        const QStringView ruta_cantidad = tipo == TipoDocumento::factura ? u"cbc:InvoicedQuantity" : u"cbc:CreditedQuantity";
        l.cantidad = cantidad_obligatoria(ruta_cantidad, nodo);
        l.unidad = nodo.busque(ruta_cantidad)->atributo(u"unitCode");
        l.valor = cantidad_obligatoria(u"cbc:LineExtensionAmount", nodo);
        l.sin_costo = nodo.texto_de(u"cbc:FreeOfChargeIndicator").compare(u"true", Qt::CaseInsensitive) == 0;
        l.precio = cantidad_opcional(u"cac:Price/cbc:PriceAmount", nodo).value_or(Amount());
        l.cantidad_base = cantidad_opcional(u"cac:Price/cbc:BaseQuantity", nodo);
        l.precio_referencia = cantidad_opcional(u"cac:PricingReference/cac:AlternativeConditionPrice/cbc:PriceAmount", nodo);
        for (const NodoXml* ac : nodo.todos(u"cac:AllowanceCharge"))
            l.descuentos_cargos.push_back(lea_descuento_cargo(*ac));
        for (const NodoXml* total : nodo.todos(u"cac:TaxTotal"))
            for (Impuesto& i : lea_total_impuesto(*total).detalle)
                l.impuestos.push_back(std::move(i));
        l.codigo_proveedor = nodo.texto_de(u"cac:Item/cac:SellersItemIdentification/cbc:ID");
        if (const NodoXml* estandar = nodo.busque(u"cac:Item/cac:StandardItemIdentification/cbc:ID")) {
            l.codigo_estandar = estandar->texto.trimmed();
            l.esquema_codigo_estandar = estandar->atributo(u"schemeID");
        }
        l.descripcion = nodo.texto_de(u"cac:Item/cbc:Description");
        return l;
    }

    DescuentoCargo lea_descuento_cargo(const NodoXml& nodo) const
    {
        DescuentoCargo dc;
        dc.es_cargo = nodo.texto_de(u"cbc:ChargeIndicator").compare(u"true", Qt::CaseInsensitive) == 0;
        dc.codigo = nodo.texto_de(u"cbc:AllowanceChargeReasonCode");
        dc.razon = nodo.texto_de(u"cbc:AllowanceChargeReason");
        dc.porcentaje = cantidad_opcional(u"cbc:MultiplierFactorNumeric", nodo);
        dc.valor = cantidad_obligatoria(u"cbc:Amount", nodo);
        dc.base = cantidad_opcional(u"cbc:BaseAmount", nodo);
        return dc;
    }

    TotalImpuesto lea_total_impuesto(const NodoXml& nodo) const
    {
        TotalImpuesto t;
        t.valor = cantidad_obligatoria(u"cbc:TaxAmount", nodo);
        for (const NodoXml* sub : nodo.todos(u"cac:TaxSubtotal")) {
            Impuesto i;
            i.esquema = sub->texto_de(u"cac:TaxCategory/cac:TaxScheme/cbc:ID");
            i.nombre = sub->texto_de(u"cac:TaxCategory/cac:TaxScheme/cbc:Name");
            i.porcentaje = cantidad_opcional(u"cac:TaxCategory/cbc:Percent", *sub);
            i.base = cantidad_opcional(u"cbc:TaxableAmount", *sub);
            i.valor = cantidad_obligatoria(u"cbc:TaxAmount", *sub);
            i.valor_unidad = cantidad_opcional(u"cbc:PerUnitAmount", *sub);
            t.detalle.push_back(std::move(i));
        }
        return t;
    }

    void lea_totales(DocumentoElectronico& d) const
    {
        const NodoXml* total = raiz_.busque(u"cac:LegalMonetaryTotal");
        if (!total)
            total = raiz_.busque(u"cac:RequestedMonetaryTotal");
        if (!total || !total->busque(u"cbc:PayableAmount"))
            throw ErrorLectura(QStringLiteral("El documento %1 no trae el total a pagar (LegalMonetaryTotal).")
                                   .arg(d.numero));
        d.totales.valor_lineas = cantidad_opcional(u"cbc:LineExtensionAmount", *total).value_or(Amount());
        d.totales.base_gravable = cantidad_opcional(u"cbc:TaxExclusiveAmount", *total).value_or(Amount());
        d.totales.total_con_impuestos = cantidad_opcional(u"cbc:TaxInclusiveAmount", *total).value_or(Amount());
        d.totales.descuentos = cantidad_opcional(u"cbc:AllowanceTotalAmount", *total);
        d.totales.cargos = cantidad_opcional(u"cbc:ChargeTotalAmount", *total);
        d.totales.anticipos = cantidad_opcional(u"cbc:PrepaidAmount", *total);
        d.totales.redondeo = cantidad_opcional(u"cbc:PayableRoundingAmount", *total);
        d.totales.a_pagar = cantidad_obligatoria(u"cbc:PayableAmount", *total);
    }

    static std::optional<Amount> cantidad_opcional(QStringView ruta, const NodoXml& desde)
    {
        const NodoXml* nodo = desde.busque(ruta);
        if (!nodo)
            return std::nullopt;
        const QString texto = nodo->texto.trimmed();
        if (texto.isEmpty())
            return std::nullopt;
        if (std::optional<Amount> valor = lea_cantidad(texto))
            return valor;
        throw ErrorLectura(QStringLiteral("El valor «%1» de %2 no es un número que se pueda guardar "
                                          "(a lo sumo cuatro decimales, sin exponente).")
                               .arg(texto.left(40), nombre_legible(*nodo)));
    }

    static Amount cantidad_obligatoria(QStringView ruta, const NodoXml& desde)
    {
        if (std::optional<Amount> valor = cantidad_opcional(ruta, desde))
            return *valor;
        throw ErrorLectura(QStringLiteral("Falta el valor %1 en %2.").arg(ruta.toString(), nombre_legible(desde)));
    }

    static std::optional<QDate> fecha_opcional(QStringView ruta, const NodoXml& desde)
    {
        const QString texto = desde.texto_de(ruta);
        if (texto.isEmpty())
            return std::nullopt;
        const QDate fecha = QDate::fromString(texto, Qt::ISODate);
        if (!fecha.isValid())
            throw ErrorLectura(QStringLiteral("La fecha «%1» de %2 no es válida.").arg(texto.left(40), ruta.toString()));
        return fecha;
    }

    static QDate fecha_obligatoria(QStringView ruta, const NodoXml& desde)
    {
        if (std::optional<QDate> fecha = fecha_opcional(ruta, desde))
            return *fecha;
        throw ErrorLectura(QStringLiteral("El documento no trae su fecha de emisión (%1).").arg(ruta.toString()));
    }

    const NodoXml& raiz_;
};

DocumentoElectronico lea_ubl(const NodoXml& raiz)
{
    if (raiz.es(ns::invoice, u"Invoice") || raiz.es(ns::credit_note, u"CreditNote"))
        return LectorUbl(raiz).lea();
    if (raiz.es(ns::application_response, u"ApplicationResponse"))
        throw ErrorLectura(QStringLiteral(
            "El archivo es la respuesta de la DIAN (ApplicationResponse), no la factura: "
            "pida al proveedor el contenedor (AttachedDocument) o la factura."));
    throw ErrorLectura(QStringLiteral("El archivo no es una factura electrónica de la DIAN (UBL 2.1): trae un «%1»%2.")
                           .arg(nombre_legible(raiz),
                                raiz.uri.isEmpty() ? QString() : QStringLiteral(" de %1").arg(raiz.uri.left(100))));
}

ValidacionDian lea_validacion(const NodoXml& referencia, const NodoXml* respuesta)
{
    ValidacionDian v;
    v.codigo = referencia.texto_de(u"cac:ResultOfVerification/cbc:ValidationResultCode");
    v.fecha = QDate::fromString(referencia.texto_de(u"cac:ResultOfVerification/cbc:ValidationDate"), Qt::ISODate);
    v.cufe = referencia.texto_de(u"cbc:UUID");
    if (!respuesta)
        return v;
    // The response's own word on which document it answers is the one the DIAN signed.
    if (const QString cufe = respuesta->texto_de(u"cac:DocumentResponse/cac:DocumentReference/cbc:UUID"); !cufe.isEmpty())
        v.cufe = cufe;
    if (v.codigo.isEmpty())
        v.codigo = respuesta->texto_de(u"cac:DocumentResponse/cac:Response/cbc:ResponseCode");
    v.descripcion = respuesta->texto_de(u"cac:DocumentResponse/cac:Response/cbc:Description");
    if (!v.fecha.isValid())
        v.fecha = QDate::fromString(respuesta->texto_de(u"cbc:IssueDate"), Qt::ISODate);
    return v;
}

DocumentoElectronico lea_contenedor(const NodoXml& contenedor, const LimitesXml& limites)
{
    const QString adjunto = contenedor.texto_de(u"cac:Attachment/cac:ExternalReference/cbc:Description");
    if (adjunto.isEmpty())
        throw ErrorLectura(QStringLiteral("El contenedor (AttachedDocument) no trae la factura adjunta."));
    NodoXml raiz;
    try {
        raiz = lea_xml(adjunto, limites);
    } catch (const ErrorLectura& e) {
        throw ErrorLectura(QStringLiteral("El contenedor (AttachedDocument) no trae una factura legible: %1")
                               .arg(e.mensaje()));
    }
    if (!raiz.es(ns::invoice, u"Invoice") && !raiz.es(ns::credit_note, u"CreditNote"))
        throw ErrorLectura(QStringLiteral("El contenedor (AttachedDocument) no trae una factura ni una nota crédito, "
                                          "sino un «%1».")
                               .arg(nombre_legible(raiz)));
    DocumentoElectronico d = LectorUbl(raiz).lea();
    d.en_contenedor = true;
    d.xml_documento = adjunto.toUtf8();

    const NodoXml* referencia = contenedor.busque(u"cac:ParentDocumentLineReference/cac:DocumentReference");
    if (!referencia)
        return d;
    const QString respuesta = referencia->texto_de(u"cac:Attachment/cac:ExternalReference/cbc:Description");
    std::optional<NodoXml> raiz_respuesta;
    if (!respuesta.isEmpty()) {
        try {
            raiz_respuesta = lea_xml(respuesta, limites);
            d.xml_respuesta = respuesta.toUtf8();
        } catch (const ErrorLectura&) {
            // An unreadable response is reported as a missing validation.
        }
    }
    d.validacion = lea_validacion(*referencia, raiz_respuesta ? &*raiz_respuesta : nullptr);
    return d;
}

}

std::optional<Amount> lea_cantidad(QStringView texto)
{
    qsizetype i = 0;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+'))
        ++i;
    const qsizetype inicio_digitos = i;
    while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128)
        ++i;
    qsizetype digitos = i - inicio_digitos;
    if (i < texto.size() && texto[i] == u'.') {
        ++i;
        const qsizetype inicio_decimales = i;
        while (i < texto.size() && texto[i].unicode() >= '0' && texto[i].unicode() <= '9')
            ++i;
        digitos += i - inicio_decimales;
        for (qsizetype d = inicio_decimales + 4; d < i; ++d)
            if (texto[d] != u'0')
                return std::nullopt;
    }
    if (i != texto.size() || digitos == 0)
        return std::nullopt;
    QString limpio = texto.toString();
    if (limpio.startsWith(u'+'))
        limpio.remove(0, 1);
    return Amount::fromString(limpio);
}

DocumentoElectronico lea_documento(const QByteArray& contenido, const LimitesXml& limites)
{
    if (contenido.trimmed().isEmpty())
        throw ErrorLectura(QStringLiteral("El archivo está vacío."));
    const NodoXml raiz = lea_xml(contenido, limites);
    if (raiz.es(ns::attached, u"AttachedDocument"))
        return lea_contenedor(raiz, limites);
    DocumentoElectronico d = lea_ubl(raiz);
    d.xml_documento = contenido;
    return d;
}

bool ValidacionDian::aceptada() const
{
    // The DIAN writes its "validated" answer as 02, 002 or 00.
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    return numero && !codigo.startsWith(u'-') && (valor == 2 || valor == 0);
}

Amount DocumentoElectronico::total_impuesto(QStringView esquema) const
{
    Amount suma;
    for (const TotalImpuesto& t : impuestos)
        for (const Impuesto& i : t.detalle)
            if (i.esquema == esquema)
                suma += i.valor;
    return suma;
}

Amount DocumentoElectronico::total_retencion(QStringView esquema) const
{
    Amount suma;
    for (const TotalImpuesto& t : retenciones)
        for (const Impuesto& i : t.detalle)
            if (i.esquema == esquema)
                suma += i.valor;
    return suma;
}

}
